/*
 * Builds a label's text in two steps: each key is translated through Localization, then the
 * results are formatted into one text that the base class puts on the label.
 */
#include "shell/localisation/FormattedTranslator.h"

#include "shell/localisation/Localization.h"

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/FormatArg.h"
#include "engine/text/TextFormat.h"

namespace shell {

void FormattedTranslator::Translate(const std::string& language) {
  std::vector<engine::FormatArg> args;
  // An unknown key still adds an empty argument, so the later ones keep their numbers.
  for (const auto& key : keys) args.emplace_back(Localization::GetTranslation(key, language, false));
  auto text = engine::TextFormat::TryFormat(engine::Culture::Current(), _formatedString, args);
  if (!text) {
    engine::Log::Error("\"" + _formatedString + "\" on " + name() + ": " + text.error().message,
                       "FormattedTranslator");
    return;
  }
  SetLabelText(text.value());
}

}  // namespace shell
