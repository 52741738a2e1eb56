// Blurs the glow into a texture of half the width and height.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Texel": { "type": "Vector" }
  }
}

#fragment
#include "Post/Taps.glsl"

void main() {
  fragColor = vec4(mix(texture(_MainTex, vUv).rgb, diagonalMean(1.0), 0.75), 1.0);
}
