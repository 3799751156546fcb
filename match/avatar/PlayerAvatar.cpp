/*
 * Builds a seat's figure out of primitives, readies it for the human or the bot, and plays its
 * reactions. Build creates the objects and fills in the references, InitMainPlayer or
 * InitBotPlayer picks the parts in use, and SetHandsMaterial colours them. A reaction call sets an
 * animator flag, and the timed ones also stamp the figure's own clock; PoseBody turns flags and
 * stamps into a pose in each LateUpdate. Reddening and the removal of spent particles run as
 * routines beside that.
 */
#include "match/avatar/PlayerAvatar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Primitives.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "match/avatar/AvatarEmote.h"
#include "match/avatar/AvatarSkinElement.h"

namespace match {
namespace {

constexpr engine::Color kShirt{0.25f, 0.35f, 0.75f, 1.0f};
constexpr engine::Color kFeature{0.08f, 0.06f, 0.06f, 1.0f};

std::string ColorText(engine::Color c) {
  char text[64];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
  return text;
}

engine::GameObject& Part(engine::World& world, engine::PrimitiveType type, const std::string& name,
                         engine::Transform& parent, engine::Vector3 position, engine::Vector3 scale) {
  engine::GameObject& part = engine::Primitives::Create(world, type, name, &parent);
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalScale(scale);
  return part;
}

engine::MeshRenderer& Paint(engine::GameObject& part, engine::Color color) {
  // The part must carry a MeshRenderer, as the result is dereferenced without a test.
  auto& renderer = *part.GetComponent<engine::MeshRenderer>();
  renderer.material().SetColor(color);
  return renderer;
}

// A limb for a BodyConnector: an unscaled holder whose cylinder child is thin,
// so the connector's stretch gives the limb its length and nothing else.
engine::GameObject& Limb(engine::World& world, const std::string& name, engine::Transform& parent) {
  engine::GameObject& holder = world.CreateObject(name, &parent);
  // Stretch scales the holder by 1.2 across, so a sleeve of 0.4 / 1.2 comes out 0.4 thick. Along
  // its length the sleeve stays at 1, which leaves the 2-high cylinder to be scaled by half the
  // distance between the ends.
  engine::GameObject& sleeve = Part(
      world, engine::PrimitiveType::Cylinder, name + "Sleeve", holder.transform(), engine::Vector3::zero(),
      {0.4f / BodyConnector::kThickness, 1.0f, 0.4f / BodyConnector::kThickness});
  Paint(sleeve, kShirt);
  return holder;
}

// The head: a sphere whose mesh carries the face's blend shapes, two eyes and a mouth.
engine::SkinnedMeshRenderer& BuildHead(engine::World& world, engine::Transform& body) {
  engine::GameObject& head = world.CreateObject(PlayerAvatar::HeadName, &body);
  head.transform().SetLocalPosition({0.0f, 4.1f, 0.0f});
  // The eyes and mouth are children and inherit this scale: an eye at x 0.18 sits 0.27 from the
  // middle in the body's units.
  head.transform().SetLocalScale({1.5f, 1.6f, 1.5f});
  auto mesh = engine::Primitives::CreateMesh(engine::PrimitiveType::Sphere);
  // The names must match the ones AvatarEmote::Start looks up, and they go onto the mesh before it
  // is handed to the renderer.
  for (const char* shape : {AvatarEmote::SlapLeftShape, AvatarEmote::SlapRightShape, AvatarEmote::AngryShape})
    mesh->AddBlendShape(shape);
  auto& face = head.AddComponent<engine::SkinnedMeshRenderer>();
  face.SetSharedMesh(std::move(mesh));
  head.AddComponent<AvatarEmote>();
  // Lets SetHandsMaterial find the head and give it the skin colour. The eyes and the mouth carry
  // no such mark and so keep their dark paint.
  head.AddComponent<AvatarSkinElement>();
  for (float x : {-0.18f, 0.18f})
    Paint(Part(world, engine::PrimitiveType::Sphere, "Eye", head.transform(), {x, 0.1f, 0.45f},
               {0.12f, 0.12f, 0.12f}),
          kFeature);
  Paint(Part(world, engine::PrimitiveType::Cube, "Mouth", head.transform(), {0.0f, -0.2f, 0.47f},
             {0.3f, 0.05f, 0.05f}),
        kFeature);
  return face;
}

void BuildHands(engine::World& world, PlayerAvatar& avatar, const std::string& name, bool leftHand) {
  engine::Transform& root = avatar.transform();
  PlayerRightHand& hand = PlayerRightHand::Build(world, &root, name + "RightHand");
  hand.transform().SetLocalPosition({2.2f, 1.5f, 2.2f});
  avatar.PlayerRightHand = &hand;
  // Only the male slots are filled here. InitMainPlayer copies from them, so they must be set
  // before it runs or the human seat loses its hand meshes.
  avatar.rightHandMeshMale = hand.visual;
  avatar.rightHandMesh = hand.visual;
  if (leftHand) {
    engine::GameObject& left = Part(world, engine::PrimitiveType::Cube, name + "LeftHand", root,
                                    {-2.2f, 1.2f, 2.2f}, {0.7f, 0.22f, 1.2f});
    avatar.leftHandMeshMale = left.GetComponent<engine::MeshRenderer>();
    avatar.leftHandMesh = avatar.leftHandMeshMale;
  }
  // The wrist: where an arm meets the hand.
  engine::GameObject& wrist = world.CreateObject(name + "RightHandTarget", &hand.transform());
  avatar.RightHandTarget = &wrist.transform();
  // Kept for InitBotPlayer, which moves the wrist there. Until then the wrist sits at the hand's
  // own origin.
  avatar.rightHandOffsets = {{0.0f, 0.0f, -0.45f}};
}

void BuildBody(engine::World& world, PlayerAvatar& avatar, const std::string& name) {
  engine::Transform& root = avatar.transform();
  engine::GameObject& body = world.CreateObject("MaleBody", &root);
  body.AddComponent<engine::Animator>(PlayerAvatar::BodyController());
  engine::GameObject& torso = Part(world, engine::PrimitiveType::Cube, "Torso", body.transform(),
                                   {0.0f, 2.2f, 0.0f}, {2.2f, 2.6f, 1.2f});
  avatar.shirtRenderer = &Paint(torso, kShirt);
  avatar.head = &BuildHead(world, body.transform());
  engine::GameObject& shoulder = world.CreateObject("RightShoulder", &body.transform());
  shoulder.transform().SetLocalPosition({1.2f, 3.2f, 0.0f});
  engine::GameObject& rightArm = Limb(world, "RightArm", body.transform());
  // The three lists run in parallel: entry 0 of each belongs to the same body, and InitBotPlayer
  // takes the front of each. A further variant needs its entry at the same index in all of them.
  avatar.bodies = {&body};
  avatar.bodiesRightArmTargets = {&shoulder.transform()};
  avatar.bodiesRightArmConnectors = {&rightArm};
  avatar.body = &body;

  engine::GameObject& rightConnector = world.CreateObject(name + "RightArmConnector", &root);
  avatar.rightBodyConnector = &rightConnector.AddComponent<BodyConnector>();
  // The connector's p1 stays empty here, so Stretch returns early and the arm is not stretched
  // until InitBotPlayer supplies the shoulder.
  avatar.rightBodyConnector->target = &rightArm;
  // The older left-hand set and its arm: scene data the bot hides.
  engine::GameObject& legacy = Part(world, engine::PrimitiveType::Cube, name + "LeftHandLegacy", root,
                                    {-2.0f, 1.2f, 1.8f}, {0.7f, 0.22f, 1.0f});
  avatar.LeftHandContainerLegacy = &legacy;
  // BuildHands made no left hand for a seated figure, so this mesh is the one SetHandsMaterial
  // colours.
  avatar.leftHandMesh = legacy.GetComponent<engine::MeshRenderer>();
  engine::GameObject& leftShoulder = world.CreateObject("LeftShoulder", &body.transform());
  leftShoulder.transform().SetLocalPosition({-1.2f, 3.2f, 0.0f});
  engine::GameObject& leftConnector = world.CreateObject(name + "LeftArmConnector", &root);
  avatar.leftBodyConnector = &leftConnector.AddComponent<BodyConnector>();
  avatar.leftBodyConnector->p1 = &leftShoulder.transform();
  avatar.leftBodyConnector->p2 = &legacy.transform();
  // This arm hangs from the root, not from the body, so hiding the body does not hide it;
  // InitBotPlayer switches it off through the connector.
  avatar.leftBodyConnector->target = &Limb(world, "LeftArm", root);

  engine::GameObject& particles = world.CreateObject(name + "SlapParticles", &root);
  particles.transform().SetLocalPosition({0.0f, 4.1f, 0.6f});
  avatar.SlapParticles = &particles.AddComponent<engine::ParticleSystem>();
  // Stays inactive as a template: AddSlapParticles copies it and switches on the copy.
  particles.SetActive(false);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PlayerAvatar::BodyController() {
  // Built on the first call and shared by every figure. It holds only the definition; the flags
  // are set on each body's own Animator.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = engine::AnimatorController::Create("SeatedBody");
    for (const char* parameter : {IsFalling, IsShaking, IsSpat, IsLaughing})
      c->AddParameter(parameter, engine::AnimatorParameterType::Bool);
    c->AddState(IdleState);
    // The 0.6, 0.5 and 1.2 in these states equal the spans PoseBody uses for the fall, the nod and
    // the laugh, so change both places together.
    c->AddState("Falling", 0.6f, false);
    c->AddState("Shaking");
    c->AddState("Spitting", 0.5f, false);
    c->AddState("Laughing", 1.2f, false);
    c->AddTransition("", "Falling", IsFalling);
    c->AddTransition("", "Shaking", IsShaking);
    c->AddTransition("", "Spitting", IsSpat);
    c->AddTransition("", "Laughing", IsLaughing);
    return c;
  }();
  return controller;
}

const std::shared_ptr<engine::Material>& PlayerAvatar::DefaultHandsMaterial() {
  static const std::shared_ptr<engine::Material> material = engine::Material::Create("HandSkin");
  return material;
}

PlayerAvatar& PlayerAvatar::Build(engine::World& world, engine::Transform* parent, const std::string& name,
                                  bool seatedBody) {
  engine::GameObject& object = world.CreateObject(name, parent);
  auto& avatar = object.AddComponent<PlayerAvatar>();
  // The hands come first because the body's arm is linked to the wrist that BuildHands creates.
  BuildHands(world, avatar, name, !seatedBody);
  if (seatedBody) {
    BuildBody(world, avatar, name);
    // Awake makes the same link, but only if the connector is already set when it runs; here both
    // ends are known to exist.
    avatar.rightBodyConnector->p2 = avatar.RightHandTarget;
  }
  return avatar;
}

void PlayerAvatar::Awake() {
  if (rightBodyConnector) rightBodyConnector->p2 = RightHandTarget;
}

// Takes a step of fixed length 0.2 along the line to white, alpha included. For kDefaultSkin the
// way to white is (0.07, 0.24, 0.36, 0), about 0.438 long, so 0.456 of it is added and the nails
// come out near (0.96, 0.87, 0.80). The early return also keeps white itself from dividing by
// zero.
engine::Color PlayerAvatar::NailColor(engine::Color skin) {
  const engine::Color toWhite = engine::Color::white() - skin;
  const float distance = std::sqrt(toWhite.r * toWhite.r + toWhite.g * toWhite.g + toWhite.b * toWhite.b +
                                   toWhite.a * toWhite.a);
  if (distance <= 0.2f) return engine::Color::white();
  return skin + toWhite * (0.2f / distance);
}

void PlayerAvatar::InitMainPlayer() {
  leftHandMesh = leftHandMeshMale;
  rightHandMesh = rightHandMeshMale;
}

// Hides every body, right arm and old left-hand part first, then shows only the first variant, so
// the outcome does not depend on what was visible before. Call it after the lists are filled.
void PlayerAvatar::InitBotPlayer() {
  if (body) body->SetActive(false);
  for (const auto& variant : bodies)
    if (variant) variant->SetActive(false);
  for (const auto& limb : bodiesRightArmConnectors)
    if (limb) limb->SetActive(false);
  CharacterId = 0;
  if (leftBodyConnector && leftBodyConnector->target) leftBodyConnector->target->SetActive(false);
  if (LeftHandContainerLegacy) LeftHandContainerLegacy->SetActive(false);
  // Tested after the hiding, so a figure without a body ends with those parts hidden and its
  // connector untouched.
  if (bodies.empty() || !bodies.front()) {
    engine::Log::Warning("PlayerAvatar " + gameObject().name() + " has no body to seat");
    return;
  }
  body = bodies.front();
  body->SetActive(true);
  // Under the body, the particles follow the tilts and bobs that PoseBody applies.
  if (SlapParticles) SlapParticles->transform().SetParent(&body->transform(), true);
  if (rightBodyConnector) {
    if (!bodiesRightArmTargets.empty()) rightBodyConnector->p1 = bodiesRightArmTargets.front();
    // In a figure from Build the old and the new limb are the same object. SetTarget hides the old
    // one before showing the new, so the limb hidden by the loop above ends up visible.
    if (!bodiesRightArmConnectors.empty())
      rightBodyConnector->SetTarget(bodiesRightArmConnectors.front().Get());
  }
  if (RightHandTarget && !rightHandOffsets.empty())
    RightHandTarget->SetLocalPosition(rightHandOffsets.front());
}

// False without a body, as for the human seat. The search is case-sensitive, so "MaleBody" does
// not match.
bool PlayerAvatar::IsFemale() const { return body && body->name().find("Female") != std::string::npos; }

void PlayerAvatar::SetHandsMaterial(const std::shared_ptr<engine::Material>& material, engine::Color color,
                                    bool /*isBot*/) {
  engine::Log::Info("SetHandsMaterial " + (material ? material->name() : std::string("none")) + " " +
                    ColorText(color));
  CharacterColor = color;
  if (leftHandMesh) leftHandMesh->material().SetColor(engine::Material::kColor, color);
  if (rightHandMesh) {
    // Must precede the colouring below, or the colours would go to the material being replaced.
    if (material) rightHandMesh->SetSharedMaterial(material);
    engine::Material& skin = rightHandMesh->material();
    skin.SetColor("_Skin", color);
    skin.SetColor("_Nails", NailColor(color));
    // What our own renderer draws the hand with.
    skin.SetColor(engine::Material::kColor, color);
    // The fingers are separate renderers. They take the hand's material after it is coloured, so
    // that they match it, and only when the hand's visual is the mesh in use.
    if (PlayerRightHand && PlayerRightHand->visual == rightHandMesh)
      for (const auto& finger : PlayerRightHand->fingers)
        if (finger)
          for (auto* bone : finger->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            bone->SetSharedMaterial(rightHandMesh->sharedMaterial());
  }
  // The human seat has no body and is finished here.
  if (!body) return;
  for (AvatarSkinElement* element : body->GetComponentsInChildren<AvatarSkinElement>(true)) {
    if (auto* renderer = element->GetComponent<engine::Renderer>()) renderer->material().SetColor(color);
    // Looks the head up again in the body now in use, so redness and slaps act on the visible
    // face. The line above has just painted it in plain skin colour, covering any finished
    // reddening.
    if (element->gameObject().name() == HeadName) head = element->GetComponent<engine::SkinnedMeshRenderer>();
  }
}

void PlayerAvatar::AddSlapParticles() {
  if (!SlapParticles || !body) return;
  const engine::Transform& source = SlapParticles->transform();
  // Each slap gets a copy of its own, so two slaps within 2 s overlap instead of cutting each
  // other short.
  engine::GameObject& copy = world().Instantiate(SlapParticles->gameObject(), source.position(),
                                                 source.rotation(), &body->transform());
  // The copy comes from an inactive template and has to be switched on before it can play.
  copy.SetActive(true);
  if (auto* particles = copy.GetComponent<engine::ParticleSystem>()) particles->Play();
  if (isActiveAndEnabled()) StartRoutine(Expire(&copy, 2.0f));
}

engine::Routine PlayerAvatar::Expire(engine::Ref<engine::GameObject> object, float seconds) {
  co_await engine::Wait(seconds);
  // Tested again after the wait, because the copy may have gone in the meantime, for instance
  // along with the body it hangs from.
  if (object) engine::Destroy(object.Get());
}

void PlayerAvatar::AnimateRedness(float mx) {
  // Recorded even when there is no head to redden, so Redness() reports the request and not what
  // is visible.
  _redness = mx;
  if (!head || !isActiveAndEnabled()) return;
  // A reddening in progress stops where it is and the next starts from there.
  if (_reddening.running()) StopRoutine(_reddening);
  _reddening = StartRoutine(Redden(mx));
}

// Blends from the colour found at the start, which is read once so that the steps do not compound
// within a run. From white with mx 0.5, green is 0.75 halfway and 0.5 at the end; a second call
// then starts at 0.5 and ends at 0.25. The head is tested after each wait because it may vanish
// between frames.
engine::Routine PlayerAvatar::Redden(float mx) {
  const engine::Color from = head ? head->material().color() : engine::Color::white();
  for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() / kRednessTime) {
    if (head)
      head->material().SetColor(
          engine::Color::Lerp(from, engine::Color::red(), engine::Mathf::Clamp(mx * t, 0.0f, 1.0f)));
    co_await engine::NextFrame{};
  }
  // The loop stops at the first t of 1 or more without drawing it, so the exact end colour is set
  // here.
  if (head)
    head->material().SetColor(
        engine::Color::Lerp(from, engine::Color::red(), engine::Mathf::Clamp(mx, 0.0f, 1.0f)));
}

engine::Animator* PlayerAvatar::BodyAnimator() const {
  return body ? body->GetComponent<engine::Animator>() : nullptr;
}

AvatarEmote* PlayerAvatar::Emote() const { return head ? head->GetComponent<AvatarEmote>() : nullptr; }

void PlayerAvatar::SetBodyFlag(const char* parameter, bool value) {
  // A figure without a body has no animator, which makes the reaction calls harmless on the human
  // seat.
  if (engine::Animator* animator = BodyAnimator()) animator->SetBool(parameter, value);
}

void PlayerAvatar::Fall() {
  SetBodyFlag(IsFalling, true);
  // Stamps are times on _clock, which starts at 0, so the initial -1 means "not yet". A repeated
  // call restarts the motion.
  _fallSince = _clock;
}

void PlayerAvatar::Shake() { SetBodyFlag(IsShaking, true); }

void PlayerAvatar::Unshake() {
  SetBodyFlag(IsShaking, false);
  // The controller has no transition out of shaking, so clearing the flag alone would not bring
  // back the idle state. The other flags are left as they are: a fallen figure stays tipped.
  if (engine::Animator* animator = BodyAnimator()) animator->Play(IdleState);
}

void PlayerAvatar::Spat() {
  SetBodyFlag(IsSpat, true);
  // The flag stays true afterwards; it is the time since this stamp that ends the nod, and a new
  // call starts another one.
  _spatSince = _clock;
}

void PlayerAvatar::Laugh() {
  SetBodyFlag(IsLaughing, true);
  _laughSince = _clock;
}

void PlayerAvatar::LateUpdate() {
  // The clock moves before the pose is computed. AvatarEmote changes its weights in Update, so the
  // head's turn uses this frame's values.
  _clock += engine::Time::deltaTime();
  PoseBody();
}

// The body's reactions as small moves of the whole figure about its seat.
void PlayerAvatar::PoseBody() {
  const engine::Animator* animator = BodyAnimator();
  if (!animator) return;
  float pitch = 0.0f;
  float roll = 0.0f;
  float lift = 0.0f;
  // Eases to 75 degrees back in 0.6 s, passing 37.5 at 0.3 s, and holds there while the flag is
  // set.
  if (animator->GetBool(IsFalling) && _fallSince >= 0.0f)
    pitch -= 75.0f * engine::Mathf::SmoothStep(0.0f, 1.0f, (_clock - _fallSince) / 0.6f);
  // Swings 5 degrees to either side, a little over six times a second.
  if (animator->GetBool(IsShaking)) roll += 5.0f * std::sin(_clock * 40.0f);
  // Half a sine wave: 0 at the start, 12 degrees at 0.25 s and 0 again at 0.5 s, so the nod ends
  // without a jump.
  if (animator->GetBool(IsSpat) && _spatSince >= 0.0f && _clock - _spatSince < 0.5f)
    pitch += 12.0f * std::sin(engine::Mathf::PI * (_clock - _spatSince) / 0.5f);
  // The absolute value turns the wave into hops of up to 0.12, each about 0.21 s long, that never
  // dip below the seat.
  if (animator->GetBool(IsLaughing) && _laughSince >= 0.0f && _clock - _laughSince < 1.2f)
    lift += 0.12f * std::fabs(std::sin((_clock - _laughSince) * 15.0f));
  // Position and rotation are written whole each frame, not added to, so nothing drifts and
  // overlapping reactions simply sum. Anything else that places the body is overwritten; move the
  // figure's root instead.
  body->transform().SetLocalPosition({0.0f, lift, 0.0f});
  body->transform().SetLocalRotation(engine::Quaternion::Euler(pitch, 0.0f, roll));
  // A slapped cheek turns the head away from the blow.
  if (const AvatarEmote* emote = Emote())
    head->transform().SetLocalRotation(
        engine::Quaternion::Euler(0.0f, 0.0f, (emote->SlapLeftWeight() - emote->SlapRightWeight()) * 0.2f));
}

// Points a cloned figure's references at the clone's own parts. A new Ref member or list has to be
// added here, or the copy would go on driving the original's object. Plain values such as the hand
// offsets need no entry.
void PlayerAvatar::RemapReferences(const engine::CloneMap& map) {
  map.Remap(RightHandTarget);
  map.Remap(leftBodyConnector);
  map.Remap(rightBodyConnector);
  map.Remap(shirtRenderer);
  map.Remap(PlayerAvatarColors);
  map.Remap(LeftHandContainerLegacy);
  map.Remap(leftHandMesh);
  map.Remap(PlayerRightHand);
  map.Remap(rightHandMesh);
  map.Remap(leftHandMeshMale);
  map.Remap(rightHandMeshMale);
  map.Remap(leftHandMeshFemale);
  map.Remap(rightHandMeshFemale);
  map.Remap(body);
  map.Remap(head);
  for (auto& variant : bodies) map.Remap(variant);
  for (auto& target : bodiesRightArmTargets) map.Remap(target);
  for (auto& limb : bodiesRightArmConnectors) map.Remap(limb);
  map.Remap(SlapParticles);
}

}  // namespace match
