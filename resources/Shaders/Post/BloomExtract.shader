// Keeps what is bright enough to glow, at a quarter of the width and height.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Texel": { "type": "Vector" },
    "_Threshold": { "type": "Float" }
  }
}

#fragment
// Of the four pixels about a corner. Any more at a time, and sparks would be averaged away.
vec3 brightPart(vec2 texels) {
  vec3 color = clamp(texture(_MainTex, vUv + _Texel.xy * texels).rgb, 0.0, 64.0);
  float brightness = max(max(color.r, color.g), max(color.b, 1e-4));
  // The glow sets in gently, so that it does not flicker about the threshold.
  float knee = max(_Threshold * 0.25, 1e-4);
  float soft = clamp(brightness - _Threshold + knee, 0.0, 2.0 * knee);
  return color * (max(soft * soft / (4.0 * knee), brightness - _Threshold) / brightness);
}

void main() {
  vec3 sum = brightPart(vec2(-1, -1)) + brightPart(vec2(-1, 1)) + brightPart(vec2(1, 1)) +
             brightPart(vec2(1, -1));
  fragColor = vec4(sum / 4.0, 1.0);
}
