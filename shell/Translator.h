#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Label;
}

namespace shell {

// Fills the label on its object with the translation of `key`.
class Translator : public engine::Component {
public:
    std::string key;
    bool _atStart = true;
    bool _onEnable = false;

    virtual void Translate(const std::string& language);
    void UpdateRightToLeft();

    // The text last put on the label.
    const std::string& Text() const { return text_; }

    void Start() override;
    void OnEnable() override;

private:
    engine::Label* TextMesh();
    void SetLabelText(const std::string& text);

    engine::Ref<engine::Label> _textMesh;

    std::string text_;
};

}  // namespace shell
