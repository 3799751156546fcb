#pragma once

#include "shell/localisation/LabelTranslator.h"

#include <string>

namespace shell {

// Fills the label on its object with the translation of `key`.
class Translator : public LabelTranslator {
 public:
  std::string key;

  void Translate(const std::string& language) override;
};

}  // namespace shell
