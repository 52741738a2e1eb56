// Unpacks the video frame in _MainTex. The including shader declares _ColorArea and _AlphaArea
// (left, bottom, right, top) and the keyword ALPHA_PACKED, which a VideoPresenter sets.

vec4 sampleArea(vec4 area, vec2 uv) {
  // Filtering must not reach across the seam into the other picture.
  vec2 halfPixel = 0.5 / vec2(textureSize(_MainTex, 0));
  vec2 place = mix(area.xy, area.zw, uv);
  return texture(_MainTex, clamp(place, area.xy + halfPixel, area.zw - halfPixel));
}

// Premultiplied, as any texture's colour is.
vec4 sampleVideo(vec2 uv) {
  vec4 color = sampleArea(_ColorArea, uv);
#ifdef ALPHA_PACKED
  color *= sampleArea(_AlphaArea, uv).g;
#endif
  return color;
}
