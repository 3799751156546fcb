/*
 * Passes retry actions on to the offer's button and remembers whether the offer has been shown.
 * With no button assigned, an action is dropped and never run.
 */
#include "match/results/RetrySelectionMgr.h"

#include "engine/scene/CloneMap.h"
#include "match/results/RetrySlapButton.h"

namespace match {

void RetrySelectionMgr::Initialize() {
  IsRetryShowed = false;
  if (RetrySlapButton) RetrySlapButton->SetCallback({});
}

void RetrySelectionMgr::ShowRetrySelection(std::function<void()> callback) {
  // Set even without a button; Initialize is what clears it.
  IsRetryShowed = true;
  if (RetrySlapButton) RetrySlapButton->UpdateButton(std::move(callback));
}

void RetrySelectionMgr::UpdateCallback(std::function<void()> action) {
  if (RetrySlapButton) RetrySlapButton->SetCallback(std::move(action));
}

void RetrySelectionMgr::RemapReferences(const engine::CloneMap& map) { map.Remap(RetrySlapButton); }

}  // namespace match
