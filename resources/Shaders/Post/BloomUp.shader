// Blends a wider glow into the one of twice its width and height.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Texel": { "type": "Vector" },
    "_Scatter": { "type": "Range" }
  },
  "state": { "blend": "Alpha" }
}

#fragment
#include "Post/Taps.glsl"

void main() {
  fragColor = vec4(diagonalMean(0.6), 1.0) * _Scatter;
}
