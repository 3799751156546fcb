/*
 * Draws a board center with one mesh per operation and keeps that look in step with the board
 * state. SetOperation, ShowDeal and ShowShuffledDeal set the sprite and end in ApplyMeshVisuals,
 * which writes a value if it was given a source for one, hides the operation meshes, then shows
 * and sizes the one that fits. Type and strength are read back through inherited accessors instead
 * of being passed along, so the state must be written before the visuals are applied.
 */
#include "board/lattice/CenterNew.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace board {

namespace {
constexpr engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

// Accepts null, which MeshFor returns for an operation without a mesh, and skips the call when the
// object is already in the wanted state.
void CenterNew::SetMeshActive(engine::MeshRenderer* renderer, bool active) {
  if (renderer && renderer->gameObject().activeSelf() != active) renderer->gameObject().SetActive(active);
}

void CenterNew::SetMeshColor(engine::MeshRenderer* renderer,
                             const std::shared_ptr<engine::Material>& material) {
  // A null material leaves the renderer with the one it has.
  if (renderer && material) renderer->SetSharedMaterial(material);
}

engine::MeshRenderer* CenterNew::MeshFor(OperationType type) const {
  switch (type) {
    case OperationType::Add:
      return addRenderer.Get();
    case OperationType::Multiply:
      return multiplyRenderer.Get();
    case OperationType::Divide:
      return divideRenderer.Get();
    case OperationType::Steal:
      return stealRenderer.Get();
    case OperationType::AdditionalMove:
      return moveRenderer.Get();
    // This operation is shown by additionalChessSprite, so the null result passes harmlessly
    // through SetMeshActive and SetMeshColor.
    case OperationType::AdditionalChess:
      break;
  }
  return nullptr;
}

void CenterNew::HideIcons() {
  // ownerRenderer is left out of the list, so changing the icon does not remove the owner's mark.
  for (const auto& mesh : {addRenderer, multiplyRenderer, divideRenderer, stealRenderer, moveRenderer})
    SetMeshActive(mesh.Get(), false);
}

void CenterNew::SetOperation(OperationType type, Random& generator, board::CenterStrength strength) {
  if (!State()) return Center::SetOperation(type, generator, strength);  // logs the missing board
  // Stores the new type and strength but passes the old value back. ApplyMeshVisuals then draws
  // the new value from the generator.
  State()->SetOperation(Index(), type, State()->Value(Index()), strength);
  if (goldVisual) goldVisual->SetActive(strength == board::CenterStrength::ExtraHigh);
  if (operationText) operationText->transform().SetLocalPosition(0.7f * kUp);
  if (additionalChessSprite) additionalChessSprite->SetActive(type == OperationType::AdditionalChess);
  ApplyMeshVisuals(&generator, std::nullopt);
}

void CenterNew::ShowDeal() {
  if (goldVisual) goldVisual->SetActive(CenterStrength() == board::CenterStrength::ExtraHigh);
  if (operationText) operationText->transform().SetLocalPosition(0.7f * kUp);
  if (additionalChessSprite)
    additionalChessSprite->SetActive(operationType() == OperationType::AdditionalChess);
  // With neither a generator nor a fixed value, the dealt state stays untouched and only the look
  // is redrawn.
  ApplyMeshVisuals(nullptr, std::nullopt);
}

void CenterNew::ShowShuffledDeal(float newValue) {
  // Unlike ShowDeal, this leaves the gold visual and the text position as they are.
  if (additionalChessSprite)
    additionalChessSprite->SetActive(operationType() == OperationType::AdditionalChess);
  ApplyMeshVisuals(nullptr, newValue);
}

void CenterNew::ApplyMeshVisuals(Random* generator, std::optional<float> fixedValue) {
  Board* state = State();
  if (!state) return;
  const OperationType type = operationType();
  const board::CenterStrength strength = CenterStrength();
  if (generator) {
    state->SetOperation(Index(), type, *generator, strength);
  } else if (fixedValue) {
    state->SetOperation(Index(), type, *fixedValue, strength);
  }
  // The mesh of the previous operation may still be on, so all are hidden before one is shown.
  HideIcons();
  engine::MeshRenderer* mesh = MeshFor(type);
  SetMeshActive(mesh, true);
  // The index is capped at 3, so a strength numbered 5 would still take the fourth material.
  SetMeshColor(mesh, strengthMaterials[static_cast<std::size_t>(GetStrengthIndex())]);
  const bool extraHigh = strength == board::CenterStrength::ExtraHigh;
  if (mesh && (type == OperationType::Add || type == OperationType::Multiply)) {
    float scale = 1.0f;
    if (UseNewColorPalette) {
      static constexpr float kAddScales[] = {0.7f, 1.2f, 1.8f};
      if (extraHigh) {
        scale = 2.0f;
      } else if (type == OperationType::Add) {
        // The table covers strengths 0 to 2, so 1 gives 1.2. ExtraHigh has to be caught by the
        // branch above, since a larger number would read past the array.
        scale = kAddScales[static_cast<int>(strength)];
      }
    } else if (type == OperationType::Multiply) {
      // Strength 2 gives 2 / 7 + 1, about 1.29, while strength 0 keeps the plain size. Add stays
      // at 1 without the new palette.
      scale = static_cast<float>(strength) / 7.0f + 1.0f;
    }
    mesh->transform().SetLocalScale(engine::Vector3::one() * scale);
    // The gold rest look waits for the gold reveal.
    if (extraHigh && emptyObject) emptyObject->SetActive(false);
  }
  if (!operationText) return;
  WriteValueText();
  if (type == OperationType::AdditionalMove) {
    PlaceTextForExtraMoves(true);
  } else if (type == OperationType::AdditionalChess) {
    PlaceTextForExtraMoves(false);
  } else {
    // Zero scale hides the text while its object stays active. The value has still been written to
    // it.
    operationText->transform().SetLocalScale(engine::Vector3::zero());
  }
}

void CenterNew::ShowOwnerMark(bool isAI, bool grow) {
  if (!ownerRenderer) return;
  ownerRenderer->gameObject().SetActive(true);
  ownerRenderer->material().SetColor(OwnerColor(isAI));
  engine::Transform& mark = ownerRenderer->transform();
  // Both ways end at 1.2: at once, or from zero through the tween.
  mark.SetLocalScale(engine::Vector3::one() * (grow ? 0.0f : 1.2f));
  if (grow) engine::DoScale(mark, 1.2f, 0.5f);
}

void CenterNew::HideOwnerMark() { SetMeshActive(ownerRenderer.Get(), false); }

void CenterNew::SetHiddenLook(bool hidden) {
  Center::SetHiddenLook(hidden);
  if (hiddenObject) hiddenObject->SetActive(hidden);
  // Uncovering does not switch the sprite back on here; ShowDeal and ShowShuffledDeal decide that
  // from the operation.
  if (hidden && additionalChessSprite) additionalChessSprite->SetActive(false);
}

void CenterNew::TurnToOrientation(bool left) {
  if (triangleVisual) triangleVisual->transform().SetLocalEulerAngles({0.0f, left ? -90.0f : 90.0f, 0.0f});
  if (ownerRenderer) ownerRenderer->transform().SetLocalEulerAngles({left ? 90.0f : -90.0f, -90.0f, 0.0f});
  // Keeps the height of 0.7 but moves the text sideways. SetOperation and ShowDeal put x back to
  // 0, so the turn has to follow them.
  if (operationText) operationText->transform().SetLocalPosition({left ? -0.1f : 0.1f, 0.7f, 0.0f});
}

void CenterNew::RemapReferences(const engine::CloneMap& map) {
  Center::RemapReferences(map);
  // A new renderer reference must be added to this list, or a clone's field will not be remapped
  // to its own copy.
  for (auto* ref :
       {&addRenderer, &multiplyRenderer, &divideRenderer, &stealRenderer, &moveRenderer, &ownerRenderer})
    map.Remap(*ref);
  map.Remap(hiddenObject);
}

}  // namespace board
