#include "app/render/FlatShader.h"

namespace app {

const char* const kFlatVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aPlace;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aFill;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aColor2;
layout(location = 7) in float aKind;
uniform mat4 uMatrix;
out vec2 vUv;
out vec2 vPlace;
flat out vec4 vShape;
flat out vec4 vFill;
out vec4 vColor;
flat out vec4 vColor2;
flat out float vKind;
void main() {
  gl_Position = uMatrix * vec4(aPos, 1.0);
  vUv = aUv;
  vPlace = aPlace;
  vShape = aShape;
  vFill = aFill;
  vColor = aColor;
  vColor2 = aColor2;
  vKind = aKind;
}
)";

const char* const kFlatFragmentShader = R"(
in vec2 vUv;
in vec2 vPlace;
flat in vec4 vShape;
flat in vec4 vFill;
in vec4 vColor;
flat in vec4 vColor2;
flat in float vKind;
uniform sampler2D uAtlas;
uniform float uAtlasTexel;
out vec4 fragColor;

const float PI = 3.14159265;

float RoundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

#if defined(KIND_RADIAL)
// Whether the point is inside the filled part of a radially Filled image.
bool Filled(vec2 p, vec2 h, vec4 f) {
  int method = int(f.x + 0.5);
  float amount = f.y;
  int origin = int(f.z + 0.5);
  bool clockwise = f.w > 0.5;
  if (method == 0) return true;
  if (method == 1) return origin == 1 ? p.x >= h.x - 2.0 * h.x * amount : p.x <= -h.x + 2.0 * h.x * amount;
  if (method == 2) return origin == 1 ? p.y >= h.y - 2.0 * h.y * amount : p.y <= -h.y + 2.0 * h.y * amount;
  if (amount >= 1.0) return true;
  if (amount <= 0.0) return false;
  vec2 pivot = vec2(0.0);
  float start = 0.0;
  float range = 2.0 * PI;
  if (method == 3) {
    range = 0.5 * PI;
    vec2 pivots[4] = vec2[4](vec2(-h.x, -h.y), vec2(-h.x, h.y), vec2(h.x, h.y), vec2(h.x, -h.y));
    float cw[4] = float[4](0.5 * PI, 0.0, -0.5 * PI, PI);
    float ccw[4] = float[4](0.0, -0.5 * PI, PI, 0.5 * PI);
    pivot = pivots[origin & 3];
    start = clockwise ? cw[origin & 3] : ccw[origin & 3];
  } else if (method == 4) {
    range = PI;
    vec2 pivots[4] = vec2[4](vec2(0.0, -h.y), vec2(-h.x, 0.0), vec2(0.0, h.y), vec2(h.x, 0.0));
    float cw[4] = float[4](PI, 0.5 * PI, 0.0, -0.5 * PI);
    float ccw[4] = float[4](0.0, -0.5 * PI, PI, 0.5 * PI);
    pivot = pivots[origin & 3];
    start = clockwise ? cw[origin & 3] : ccw[origin & 3];
  } else {
    float starts[4] = float[4](-0.5 * PI, 0.0, 0.5 * PI, PI);
    start = starts[origin & 3];
  }
  vec2 d = p - pivot;
  float a = atan(d.y, d.x);
  float delta = clockwise ? start - a : a - start;
  delta = mod(delta, 2.0 * PI);
  return delta <= amount * range;
}
#endif

void main() {
#if defined(KIND_PLAIN)
  fragColor = vColor;
#elif defined(KIND_BOX) || defined(KIND_RADIAL)
#if defined(KIND_RADIAL)
  if (!Filled(vPlace, vShape.xy, vFill)) discard;
#else
  int method = int(vFill.x + 0.5);
  bool fromEnd = vFill.z > 0.5;
  float amount = vFill.y;
  if (method == 1 && (fromEnd ? vPlace.x < vShape.x - 2.0 * vShape.x * amount : vPlace.x > -vShape.x + 2.0 * vShape.x * amount)) discard;
  if (method == 2 && (fromEnd ? vPlace.y < vShape.y - 2.0 * vShape.y * amount : vPlace.y > -vShape.y + 2.0 * vShape.y * amount)) discard;
#endif
  {
    float r = min(vShape.z, min(vShape.x, vShape.y));
    float d = RoundBox(vPlace, vShape.xy, r);
    float s = max(vShape.w, 0.5);
    float coverage = 1.0 - smoothstep(-s, s, d);
    float t = clamp(vPlace.y / max(vShape.y, 0.001) * 0.5 + 0.5, 0.0, 1.0);
    vec4 c = mix(vColor2, vColor, t);
    fragColor = vec4(c.rgb, c.a * coverage);
  }
#else
  if (vShape.z > 0.5) {
    // A colour glyph: its own premultiplied colours, faded by the label's alpha.
    vec4 t = texture(uAtlas, vUv);
    float a = t.a * vColor.a;
    if (a <= 0.0) discard;
    fragColor = vec4(t.rgb / max(t.a, 0.0001), a);
  } else {
    float ink = texture(uAtlas, vUv).a;
    float ring = 0.0;
    float w = vShape.w;
    if (w > 0.0 && vColor2.a > 0.0) {
      vec2 o = vec2(w * uAtlasTexel);
      vec2 k = o * 0.7071;
      ring = max(ring, texture(uAtlas, vUv + vec2(o.x, 0.0)).a);
      ring = max(ring, texture(uAtlas, vUv - vec2(o.x, 0.0)).a);
      ring = max(ring, texture(uAtlas, vUv + vec2(0.0, o.y)).a);
      ring = max(ring, texture(uAtlas, vUv - vec2(0.0, o.y)).a);
      ring = max(ring, texture(uAtlas, vUv + k).a);
      ring = max(ring, texture(uAtlas, vUv - k).a);
      ring = max(ring, texture(uAtlas, vUv + vec2(k.x, -k.y)).a);
      ring = max(ring, texture(uAtlas, vUv + vec2(-k.x, k.y)).a);
    }
    float front = ink * vColor.a;
    float back = ring * vColor2.a * (1.0 - front);
    float alpha = front + back;
    if (alpha <= 0.0) discard;
    fragColor = vec4((vColor.rgb * front + vColor2.rgb * back) / alpha, alpha);
  }
#endif
}
)";

const char* FlatKindDefine(int kind) {
  switch (kind) {
    case 1:
      return "#version 330 core\n#define KIND_GLYPH\n";
    case 2:
      return "#version 330 core\n#define KIND_PLAIN\n";
    case 3:
      return "#version 330 core\n#define KIND_RADIAL\n";
    default:
      return "#version 330 core\n#define KIND_BOX\n";
  }
}

}  // namespace app
