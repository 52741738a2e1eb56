// A picture that lets what is behind it show through.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Color": { "type": "Color", "default": "#fff" },
    "_Intensity": { "type": "Float", "default": 1 }
  },
  "state": { "queue": "Transparent", "blend": "Alpha", "cull": "None", "depthWrite": false }
}

#fragment
void main() {
  fragColor = texture(_MainTex, vUv) * vColor * premultiply(_Color);
  fragColor.rgb *= _Intensity;
}
