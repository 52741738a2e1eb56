// A surface made of light. With _Rim above 0 it shines where it is seen edge on, as a bubble does,
// and below 0 where it is seen face on, as a beam does.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Color": { "type": "Color", "default": "#fff" },
    "_Intensity": { "type": "Float", "default": 1 },
    "_Rim": { "type": "Float" }
  },
  "state": { "queue": "Transparent", "blend": "Additive", "cull": "None", "depthWrite": false }
}

#fragment
void main() {
  float facing = abs(dot(normalize(vNormal), normalize(uEye - vPosition)));
  float shine = pow(clamp(_Rim > 0.0 ? 1.0 - facing : facing, 1e-4, 1.0), abs(_Rim));
  fragColor = texture(_MainTex, vUv) * vColor * premultiply(_Color) * (_Intensity * shine);
}
