// The camera picture reduced to one luminance, in every texel: the mean of a grid of samples,
// where a mid grey is 1. A one-channel picture is luminance already.
{
  "properties": {
    "_MainTex": { "type": "Texture" }
  },
  "keywords": ["_SOURCE_IS_GREYSCALE"],
  "state": { "cull": "None", "depthTest": "Always", "depthWrite": false }
}

#fragment
void main() {
  const int kSteps = 16;
  float sum = 0.0;
  for (int y = 0; y < kSteps; ++y) {
    for (int x = 0; x < kSteps; ++x) {
      vec3 color = texture(_MainTex, (vec2(x, y) + 0.5) / float(kSteps)).rgb;
#ifdef _SOURCE_IS_GREYSCALE
      sum += color.r;
#else
      sum += dot(color, vec3(0.2126, 0.7152, 0.0722));
#endif
    }
  }
  fragColor = vec4(2.0 * sum / float(kSteps * kSteps), 0.0, 0.0, 1.0);
}
