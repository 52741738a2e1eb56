// Adds the glow to a camera's picture, grades its colours and fades its corners.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Glow": { "type": "Texture" },
    "_GlowColor": { "type": "Vector" },
    "_Gain": { "type": "Vector" },
    "_Contrast": { "type": "Float" },
    "_Saturation": { "type": "Float" },
    "_Vignette": { "type": "Color" },
    "_VignetteReach": { "type": "Range" },
    "_Weight": { "type": "Range" }
  }
}

#fragment
void main() {
  vec4 picture = texture(_MainTex, vUv);
  vec3 color = (picture.rgb + texture(_Glow, vUv).rgb * _GlowColor.rgb) * _Gain.rgb;

  color = mix(vec3(0.5 * picture.a), color, _Contrast);
  color = mix(vec3(dot(color, vec3(0.2126, 0.7152, 0.0722))), color, _Saturation);

  float fromCenter = length(vUv - 0.5) * sqrt(2.0);
  float fade = _Vignette.a * smoothstep(1.0 - max(_VignetteReach, 1e-3), 1.0, fromCenter);
  color = mix(max(color, 0.0), _Vignette.rgb * picture.a, fade);

  fragColor = vec4(mix(picture.rgb, color, _Weight), picture.a);
}
