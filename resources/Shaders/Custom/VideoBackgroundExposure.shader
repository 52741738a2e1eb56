// The camera's picture behind the AR scene, brightened or darkened: each step of "_Exposure"
// doubles or halves the light.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Exposure": { "type": "Float", "default": 0 }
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
  fragColor = vec4(min(texture(_MainTex, vUv).rgb * exp2(_Exposure), 1.0), 1.0);
}
