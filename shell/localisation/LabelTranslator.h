#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class Label;
}

namespace shell {

// What the two translating label components share: the label on the same
// object, when to translate, and the right-to-left switch.
class LabelTranslator : public engine::Component {
 public:
  bool _atStart = true;
  bool _onEnable = false;

  virtual void Translate(const std::string& language) = 0;
  void UpdateRightToLeft();

  // The text last put on the label.
  const std::string& Text() const { return text_; }

  void Start() override;
  void OnEnable() override;

 protected:
  void SetLabelText(const std::string& text);

 private:
  engine::Label* TextMesh();

  engine::Ref<engine::Label> _textMesh;
  std::string text_;
};

}  // namespace shell
