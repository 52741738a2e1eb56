// A picture as it is, over whatever was there.
{
  "properties": {
    "_MainTex": { "type": "Texture" }
  }
}

#fragment
void main() {
  fragColor = texture(_MainTex, vUv);
}
