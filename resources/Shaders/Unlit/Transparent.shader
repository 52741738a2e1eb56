// A picture that lets what is behind it show through. From 0 to 1, _Additive goes from covering
// that to only adding light to it.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Color": { "type": "Color", "default": "#fff" },
    "_Intensity": { "type": "Float", "default": 1 },
    "_Additive": { "type": "Range" }
  },
  "state": { "queue": "Transparent", "blend": "Alpha", "cull": "None", "depthWrite": false }
}

#fragment
void main() {
  fragColor = texture(_MainTex, vUv) * vColor * premultiply(_Color);
  fragColor *= vec4(vec3(_Intensity), 1.0 - _Additive);
}
