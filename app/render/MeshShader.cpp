#include "app/render/MeshShader.h"

namespace app {

const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCamera;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec4 uLightPos[4];    // w 0: xyz is the direction towards the light; w 1: a position
uniform vec4 uLightColor[4];  // rgb times intensity, a: range
out vec4 fragColor;
// x to the 40th by squaring: the same curve as pow() without its exp and log.
float Pow40(float x) {
  float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x32 = x8 * x8 * x8 * x8;
  return x32 * x8;
}
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCamera - vWorld);
  vec4 base = uColor * vColor;
  vec3 light = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 shine = vec3(0.0);
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 l = uLightPos[i].xyz;
    float fade = 1.0;
    if (uLightPos[i].w > 0.5) {
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float range = max(uLightColor[i].a, 1e-3);
      fade = clamp(1.0 - dist / range, 0.0, 1.0);
      fade *= fade;
    }
    float wrap = clamp((dot(n, l) + 0.35) / 1.35, 0.0, 1.0);
    light += uLightColor[i].rgb * wrap * fade;
    vec3 h = normalize(l + v);
    shine += uLightColor[i].rgb * Pow40(max(dot(n, h), 0.0)) * 0.25 * fade;
  }
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge * 0.22;
  vec3 color = base.rgb * light + shine + vec3(rim) + uEmission;
  fragColor = vec4(color, base.a);
}
)";

std::string MeshFragmentHeader(int lights) {
  return "#version 330 core\n#define LIGHTS " + std::to_string(lights) + "\n";
}

}  // namespace app
