#pragma once

#include <string>
#include <string_view>

#include "Platform/Event.h"
#include "Platform/Input.h"
#include "Platform/Object.h"
#include "Platform/UI/IDeselectHandler.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/ISelectHandler.h"

namespace Platform::UI {

class Graphic;
class Text;
class UIRect;

// One line of typed text. A tap focuses it; while focused it takes the keyboard's
// text, Backspace deletes before the caret, Left and Right move the caret, Enter
// ends editing and Escape ends it restoring the text it had when focused. A tap
// elsewhere ends editing too. The limit (0 for none) counts UTF-16 code units, as
// the stored player name does. The text shows in its text component (rich text
// off, no wrapping); the placeholder shows while the text is empty; the caret
// object (a child of the text's object) blinks at the caret while focused.
class InputField final : public Component, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Made valid UTF-8, stripped of line breaks and control characters, cut to the limit.
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    UIRect* Caret() const { return caret_.Get(); }
    void SetCaret(UIRect* caret);

    bool IsFocused() const { return focused_; }
    // Byte offset of the caret in the text.
    size_t CaretPosition() const { return caretPosition_; }
    void ActivateInputField();
    // Ends editing: raises onEndEdit.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnFramePhase(FramePhase phase, float deltaTime) override;

    void Serialize(FieldReader& reader) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Assign(std::string_view text, bool notify);
    void Insert(std::string_view typed);
    void Backspace();
    void MoveCaret(int direction);
    bool Repeats(Key key, float dt);
    void Changed();
    void UpdateVisuals();

    std::string text_;
    std::string original_;
    int limit_ = 0;
    bool interactable_ = true;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<UIRect> caret_;
    float caretWidth_ = 4;
    float caretAlpha_ = 1;

    bool focused_ = false;
    size_t caretPosition_ = 0;
    float blink_ = 0;
    Key repeatKey_ = Key::Unknown;
    float repeatTimer_ = 0;
};

} // namespace Platform::UI
