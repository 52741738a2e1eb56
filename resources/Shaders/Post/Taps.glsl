// The mean of four samples of the main texture, which lie `texels` away along each diagonal.
vec3 diagonalMean(float texels) {
  vec4 offset = vec4(_Texel.xy, -_Texel.xy) * texels;
  return (texture(_MainTex, vUv + offset.xy).rgb + texture(_MainTex, vUv + offset.xw).rgb +
          texture(_MainTex, vUv + offset.zy).rgb + texture(_MainTex, vUv + offset.zw).rgb) / 4.0;
}
