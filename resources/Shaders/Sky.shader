// A sky all round the camera, with a halo about the sun. Put it on a cube, anywhere.
{
  "properties": {
    "_ZenithColor": { "type": "Color", "default": "#3f86dc" },
    "_HorizonColor": { "type": "Color", "default": "#cfe6f7" }
  },
  "state": { "queue": "Background", "cull": "None", "depthTest": "Always", "depthWrite": false }
}

#shared
varying vec3 vDirection;

#vertex
void main() {
  vDirection = aPosition;
  gl_Position = uProjection * vec4(mat3(uView) * aPosition, 1.0);
  gl_Position.z = 0.0;
}

#fragment
void main() {
  vec3 direction = normalize(vDirection);
  float haze = 1.0 - max(direction.y, 0.0);
  vec3 sky = mix(_ZenithColor.rgb, _HorizonColor.rgb, haze * haze * haze);
  float halo = 0.002 / (1.002 - dot(direction, uTowardsSun));
  fragColor = vec4((sky + uSunColor * halo * 1.5) * uTint.rgb, 1.0);
}
