/*
 * Turns progress numbers or a fixed text into a ProgressBarValue, which Show writes to whichever
 * widgets are set.
 */
#include "shell/ui/ProgressBarHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "shell/ui/ProgressBarValue.h"

namespace shell {

// For 3 of 4 the text is "3/4", the fill 0.75 and the full marker is off.
void ProgressBarHandler::Set(int current, int needed) { Show(ProgressBarValue::For(current, needed)); }

void ProgressBarHandler::SetMaxed(const std::string& s) { Show(ProgressBarValue::Maxed(s)); }

void ProgressBarHandler::Show(const ProgressBarValue& value) {
  if (ProgressText) ProgressText->SetText(value.text);
  if (Slider) Slider->SetValue(value.fill);
  if (ProgressFull) ProgressFull->SetActive(value.full);
}

}  // namespace shell
