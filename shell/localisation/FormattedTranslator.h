#pragma once

#include "shell/localisation/LabelTranslator.h"

#include <string>
#include <vector>

namespace shell {

// Fills the label on its object with a format text whose arguments {0},
// {1}, ... are the translations of `keys`.
class FormattedTranslator : public LabelTranslator {
 public:
  std::string _formatedString;
  std::vector<std::string> keys;

  // A format text that does not fit its arguments is logged and leaves the
  // label as it was; the caller goes on with the other labels.
  void Translate(const std::string& language) override;
  void SetFormattedString(std::string value) { _formatedString = std::move(value); }
};

}  // namespace shell
