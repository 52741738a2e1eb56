// The camera's picture behind the AR scene, over the whole view; "_MainTex_ST" picks the part of
// the picture that the view shows.
{
  "properties": {
    "_MainTex": { "type": "Texture" }
  },
  "state": { "queue": "Background", "cull": "None", "depthTest": "Always", "depthWrite": false }
}

#shared
varying vec2 vUv;

#vertex
void main() {
  vUv = MAIN_UV(aUv);
  gl_Position = vec4(aPosition.xy * 2.0, 1.0, 1.0);
}

#fragment
void main() {
  fragColor = vec4(texture(_MainTex, vUv).rgb, 1.0);
}
