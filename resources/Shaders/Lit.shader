// A surface in the scene's light. _Emission is light of its own, which with EMISSION_MAP is
// multiplied by _EmissionMap. CUTOUT leaves holes where the picture is more than half transparent.
{
  "properties": {
    "_MainTex": { "type": "Texture" },
    "_Color": { "type": "Color", "default": "#fff" },
    "_Gloss": { "type": "Range" },
    "_Emission": { "type": "Color", "default": "#000" },
    "_EmissionMap": { "type": "Texture" }
  },
  "keywords": ["EMISSION_MAP", "CUTOUT"]
}

#fragment
#include "Lighting.glsl"

void main() {
  vec4 picture = texture(_MainTex, vUv);
#ifdef CUTOUT
  if (picture.a < 0.5) discard;
  picture /= picture.a;
#endif
  vec4 surface = picture * vColor * premultiply(_Color);

  vec3 emission = _Emission.rgb;
#ifdef EMISSION_MAP
  emission *= texture(_EmissionMap, vUv).rgb;
#endif

  vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 color = surface.rgb * diffuseLight(vPosition, normal) +
               surface.a * (emission + _Gloss * sunGlint(vPosition, normal));
  fragColor = fogged(vec4(color, surface.a), vPosition);
}
