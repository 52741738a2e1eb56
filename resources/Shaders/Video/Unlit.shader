// A video on a mesh or a widget, however it is packed.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Color": { "type": "Color", "default": "#fff" },
    "_ColorArea": { "type": "Vector", "default": [0, 0, 1, 1] },
    "_AlphaArea": { "type": "Vector", "default": [0, 0, 1, 1] }
  },
  "keywords": ["ALPHA_PACKED"],
  "state": { "queue": "Transparent", "blend": "Alpha", "cull": "None", "depthWrite": false }
}

#fragment
#include "Video/Packing.glsl"

void main() {
  fragColor = sampleVideo(vUv) * vColor * premultiply(_Color);
}
