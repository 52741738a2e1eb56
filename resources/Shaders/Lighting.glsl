// The scene's lights and fog, for any fragment stage.

// The light that falls on a matt surface.
vec3 diffuseLight(vec3 position, vec3 normal) {
  vec3 light = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
  light += uSunColor * max(dot(normal, uTowardsSun), 0.0);
  for (int lamp = 0; lamp < uLampCount; ++lamp) {
    vec3 towards = uLampPlaces[lamp].xyz - position;
    float away = max(length(towards), 1e-4);
    float reach = max(1.0 - away / uLampPlaces[lamp].w, 0.0);
    // A lamp has some size, so a little of its light gets round the edge.
    light += uLampColors[lamp] * reach * reach * max(dot(normal, towards) / away * 0.8 + 0.2, 0.0);
  }
  return light;
}

// The sun's reflection in a polished surface.
vec3 sunGlint(vec3 position, vec3 normal) {
  vec3 halfway = normalize(normalize(uEye - position) + uTowardsSun);
  return uSunColor * pow(max(dot(normal, halfway), 0.0), 48.0);
}

vec4 fogged(vec4 color, vec3 position) {
  return vec4(mix(uFog.rgb * color.a, color.rgb, exp(-uFog.w * distance(position, uEye))), color.a);
}
