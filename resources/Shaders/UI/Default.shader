// What widgets are drawn with. Besides its place, colour and uv, a vertex has
//   aExtra0  its way from the centre of a corner's circle, that circle's radius and the depth of
//            the painted band, all in units of the edge's softness;
//   aExtra1  how much to take of the texture's colour, of its one channel, and of plain white;
//   aExtra2  its way from the centre of the rounded mask above it.
// The canvas picks the keywords.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Color": { "type": "Color", "default": "#fff" },
    "_ClipHalfSize": { "type": "Vector" },
    "_ClipRadii": { "type": "Vector" }
  },
  "keywords": ["NO_TEXTURE", "NO_OUTLINE", "ROUND_CLIP", "CUT_OUT"],
  "state": { "queue": "Transparent", "blend": "Alpha", "cull": "None", "depthWrite": false }
}

#shared
varying vec2 vUv, vClip;
varying vec4 vColor, vShape;
flat varying vec3 vWeights;

#vertex
void main() {
  gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
  vUv = MAIN_UV(aUv);
  vColor = premultiply(aColor * _Color);
  vShape = aExtra0;
  vWeights = aExtra1.xyz;
  vClip = aExtra2.xy;
}

#fragment
// How far inside a rounded corner a point is, given its way from the centre of the circle.
float depthInside(vec2 way, float radius) {
  return radius - length(max(way, 0.0)) - min(max(way.x, way.y), 0.0);
}

// By how much a coordinate grows from one pixel to the next, squared.
float squaredStep(float coordinate) {
  vec2 change = vec2(dFdx(coordinate), dFdy(coordinate));
  return dot(change, change);
}

void main() {
  vec4 picture = vec4(1.0);
#ifndef NO_TEXTURE
  vec4 texel = texture(_MainTex, vUv);
  picture = texel * vWeights.x + (texel.r * vWeights.y + vWeights.z);
#endif

  float cover = 1.0;
#ifndef NO_OUTLINE
  float sharpness = inversesqrt(max(squaredStep(vShape.x), 1.0));
  float depth = depthInside(vShape.xy, vShape.z);
  cover = clamp(min(depth, vShape.w - depth) * sharpness + 0.5, 0.0, 1.0);
  // Across one pixel a straight ramp is right; a soft edge, whose sharpness is 1, eases out.
  cover = mix(cover, cover * cover * (3.0 - 2.0 * cover), sharpness);
#endif

#ifdef ROUND_CLIP
  vec2 radii = vClip.y > 0.0 ? _ClipRadii.xy : _ClipRadii.wz;
  float radius = vClip.x > 0.0 ? radii.y : radii.x;
  float inside = depthInside(abs(vClip) - _ClipHalfSize.xy + radius, radius);
  cover *= clamp(inside * inversesqrt(squaredStep(vClip.x)) + 0.5, 0.0, 1.0);
#endif

#ifdef CUT_OUT
  if (cover <= 0.0 || picture.a < 0.5) discard;
#endif
  fragColor = picture * vColor * cover;
}
