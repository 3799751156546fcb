#include "shell/PrivacyButton.h"

#include "shell/QuenlooTavelle.h"

namespace shell {

void PrivacyButton::OnPrivacyButtonClick() { QuenlooTavelle::ShowGDPRSettings(); }

}  // namespace shell
