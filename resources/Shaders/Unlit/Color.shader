// A solid surface that light does not reach.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Color": { "type": "Color", "default": "#fff" }
  }
}

#fragment
void main() {
  fragColor = vec4(texture(_MainTex, vUv).rgb * vColor.rgb * _Color.rgb, vColor.a);
}
