// The camera picture reduced to one luminance in the top right texel, which is the one read back:
// the mean of a grid of samples, where a mid grey is 1. A one-channel picture is luminance already.
{
  "properties": {
    "_MainTex": { "type": "Texture" }
  },
  "keywords": ["_SOURCE_IS_GREYSCALE"],
  "state": { "cull": "None", "depthTest": "Always", "depthWrite": false }
}

#fragment
void main() {
  if (any(lessThan(gl_FragCoord.xy, uTargetSize - 1.0))) {
    fragColor = vec4(0.0, 0.0, 0.0, 1.0);
    return;
  }
  const int kSteps = 32;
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
