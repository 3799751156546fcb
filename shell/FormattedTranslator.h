#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}

namespace shell {

// Fills the label on its object with a format text whose arguments {0},
// {1}, ... are the translations of `keys`.
class FormattedTranslator : public engine::Component {
public:
    std::string _formatedString;
    std::vector<std::string> keys;
    bool _atStart = true;
    bool _onEnable = false;

    // A format text that does not fit its arguments is logged and leaves the
    // label as it was; the caller goes on with the other labels.
    virtual void Translate(const std::string& language);
    void SetFormattedString(std::string value) { _formatedString = std::move(value); }
    void UpdateRightToLeft();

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
