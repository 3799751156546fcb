/*
 * Passes the text straight to the platform clipboard and reports nothing back.
 */
#include "shell/utilities/StringExtension.h"

#include "platform/Clipboard.h"

namespace shell {

void StringExtension::CopyToClipboard(const std::string& text) { platform::Clipboard::SetText(text); }

}  // namespace shell
