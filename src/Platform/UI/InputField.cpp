/*
 * Keeps one line of UTF-8 text with a caret and mirrors both into a text component, a placeholder
 * and a caret object. Whole-text changes go through Assign, while typing and Backspace edit at the
 * caret and end in Changed; both paths refresh the visuals before raising onValueChanged.
 * Per-frame input is handled only between ActivateInputField and DeactivateInputField, which
 * switch the Update phase on and off. The caret is a byte offset that must stay on a code point
 * boundary, while the character limit counts UTF-16 units.
 */
#include "Platform/UI/InputField.h"

#include <algorithm>
#include <cmath>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Time.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Text/Utf8.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(InputField);

namespace {
constexpr float kRepeatDelay = 0.5f;
constexpr float kRepeatInterval = 0.05f;
constexpr float kBlinkPeriod = 1.0f;

// One line of printable text: no control characters, no line or paragraph breaks.
bool Typable(char32_t cp) {
    return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && cp != 0x2028 && cp != 0x2029;
}

// Code points above U+FFFF need a surrogate pair, so U+1F600 counts as 2 towards the limit.
size_t Utf16Units(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }
} // namespace

// Cleaning and cutting come before the comparison, so input that differs only in dropped
// characters counts as no change and raises nothing. A real change puts the caret at the end;
// without one it moves there only while focused.
void InputField::Assign(std::string_view text, bool notify) {
    std::string clean;
    clean.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = Utf8::Next(text, pos);
        if (Typable(cp)) Utf8::Append(clean, cp);
    }
    if (limit_ > 0) clean.resize(Utf8::TruncateToUtf16Length(clean, static_cast<size_t>(limit_)).size());
    caretPosition_ = std::min(caretPosition_, clean.size());
    if (focused_) caretPosition_ = clean.size();
    if (clean == text_) {
        UpdateVisuals();
        return;
    }
    text_ = std::move(clean);
    caretPosition_ = text_.size();
    UpdateVisuals();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = std::max(limit, 0);
    // Runs the current text through the new limit; listeners hear of it only if the text changes.
    Assign(std::string(text_), true);
}

void InputField::SetInteractable(bool value) {
    // Cleared before editing ends, so an onEndEdit listener cannot focus the field again.
    interactable_ = value;
    if (!value) DeactivateInputField();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Ref<Text>(text);
    if (text) {
        // Typed angle brackets are text, and one line stays one line.
        text->SetRichText(false);
        text->SetWrap(false);
    }
    UpdateVisuals();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = Ref<Graphic>(placeholder);
    UpdateVisuals();
}

void InputField::SetCaret(UIRect* caret) {
    caret_ = Ref<UIRect>(caret);
    // The alpha has to be read before UpdateVisuals, which writes 0 into the same colour while the
    // field is unfocused.
    if (Graphic* g = caret ? caret->GetComponent<Graphic>() : nullptr) caretAlpha_ = g->GetColor().a;
    UpdateVisuals();
}

// With a limit of 5 and 4 units stored, typing an emoji (2 units) and then "a" skips the emoji,
// since 4 + 2 > 5, and keeps the "a", since 4 + 1 = 5.
void InputField::Insert(std::string_view typed) {
    size_t units = Utf8::Utf16Length(text_);
    std::string add;
    for (size_t pos = 0; pos < typed.size();) {
        const char32_t cp = Utf8::Next(typed, pos);
        if (!Typable(cp)) continue;
        // What does not fit is dropped; a shorter character after it may still fit.
        if (limit_ > 0 && units + Utf16Units(cp) > static_cast<size_t>(limit_)) continue;
        units += Utf16Units(cp);
        Utf8::Append(add, cp);
    }
    if (add.empty()) return;
    text_.insert(caretPosition_, add);
    caretPosition_ += add.size();
    Changed();
}

void InputField::Backspace() {
    if (caretPosition_ == 0) return;
    // Removes a whole code point, not a byte: in "aé" with the caret at 3, the start is 1, two
    // bytes go and the caret lands on 1.
    const size_t start = Utf8::LastCodePointStart(std::string_view(text_).substr(0, caretPosition_));
    text_.erase(start, caretPosition_ - start);
    caretPosition_ = start;
    Changed();
}

void InputField::MoveCaret(int direction) {
    if (direction < 0 && caretPosition_ > 0) {
        caretPosition_ = Utf8::LastCodePointStart(std::string_view(text_).substr(0, caretPosition_));
    } else if (direction > 0 && caretPosition_ < text_.size()) {
        // Called only for its side effect: it advances the caret past one code point.
        Utf8::Next(text_, caretPosition_);
    }
    blink_ = 0;
    UpdateVisuals();
}

// True on the frame the key goes down, then again whenever the repeat timer runs out while it is
// held. One timer serves every key, so pressing another key takes the repeat over from the first.
bool InputField::Repeats(Key key, float dt) {
    if (Input::IsKeyPressedThisFrame(key)) {
        repeatKey_ = key;
        repeatTimer_ = kRepeatDelay;
        return true;
    }
    if (repeatKey_ != key) return false;
    if (!Input::IsKeyHeld(key)) {
        repeatKey_ = Key::Unknown;
        return false;
    }
    repeatTimer_ -= dt;
    if (repeatTimer_ > 0) return false;
    // Adding the interval to the overshoot keeps the rate even: -0.01 becomes 0.04. After a long
    // frame, -0.3 would become -0.25 and is raised to 0, so missed repeats do not pile up.
    repeatTimer_ = std::max(repeatTimer_ + kRepeatInterval, 0.0f);
    return true;
}

void InputField::Changed() {
    blink_ = 0;
    UpdateVisuals();
    onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !interactable_ || !IsActiveAndEnabled()) return;
    // Set before the object is selected, so that a call back through OnSelect returns at the guard
    // above.
    focused_ = true;
    original_ = text_;
    caretPosition_ = text_.size();
    blink_ = 0;
    repeatKey_ = Key::Unknown;
    EnablePhase(FramePhase::Update);
    EventSystem::SetTextInputOwner(this);
    if (EventSystem* es = EventSystem::Current()) es->SetSelected(gameObject());
    UpdateVisuals();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so a nested call through OnDeselect returns early and onEndEdit is raised
    // once per edit.
    focused_ = false;
    DisablePhase(FramePhase::Update);
    EventSystem::ReleaseTextInput(this);
    repeatKey_ = Key::Unknown;
    // The selection is cleared only if it is still this object; when another object has taken it,
    // that one stays selected.
    if (EventSystem* es = EventSystem::Current(); es && es->Selected() == gameObject()) es->SetSelected(nullptr);
    UpdateVisuals();
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (interactable_) ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnFramePhase(FramePhase phase, float) {
    if (phase != FramePhase::Update || !focused_) return;
    // Unscaled time keeps key repeat and blinking independent of the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    if (const std::string& typed = Input::TextThisFrame(); !typed.empty()) Insert(typed);
    if (Repeats(Key::Backspace, dt)) Backspace();
    if (Repeats(Key::Left, dt)) MoveCaret(-1);
    if (Repeats(Key::Right, dt)) MoveCaret(1);
    if (Input::IsKeyPressedThisFrame(Key::Enter)) {
        DeactivateInputField();
        return;
    }
    if (Input::IsKeyPressedThisFrame(Key::Escape)) {
        // Restored before editing ends, so onEndEdit carries the original text.
        Assign(std::string(original_), true);
        DeactivateInputField();
        return;
    }
    blink_ = std::fmod(blink_ + dt, kBlinkPeriod);
    UpdateVisuals();
}

void InputField::UpdateVisuals() {
    Text* text = textComponent_.Get();
    if (text) text->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
    UIRect* caret = caret_.Get();
    if (!caret) return;
    if (Graphic* g = caret->GetComponent<Graphic>()) {
        Color c = g->GetColor();
        // The caret shows for the first half of each blink period. Edits and caret moves reset
        // blink_ to 0, which keeps it visible while the user works.
        c.a = focused_ && blink_ < kBlinkPeriod * 0.5f ? caretAlpha_ : 0.0f;
        g->SetColor(c);
    }
    if (!focused_ || !text) return;
    GameObject* parentObject = caret->gameObject()->Parent();
    UIRect* parent = parentObject ? parentObject->GetComponent<UIRect>() : nullptr;
    UIRect* textRect = text->GetRect();
    if (!parent || !textRect) return;
    glm::vec2 bottom;
    float height = 0;
    text->CaretAt(caretPosition_, bottom, height);
    // Through canvas space, so the caret may live under the text or beside it.
    const glm::vec2 local = parent->CanvasToLocal(textRect->LocalToCanvas().Apply(bottom));
    caret->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    caret->SetPivot({0.5f, 0.0f});
    caret->SetSizeDelta({caretWidth_, height});
    // The anchors sit at the parent's lower-left corner, so the position is measured from there: a
    // local point (-40, -10) in a parent whose min is (-100, -20) gives (60, 10).
    caret->SetAnchoredPosition(local - parent->LocalRect().min);
}

// Serialize fills the fields directly, so they pass through the setters here to get the text
// settings, the caret's alpha and the cleaned text, without notifying listeners.
void InputField::Awake() {
    SetTextComponent(textComponent_.Get());
    SetCaret(caret_.Get());
    Assign(std::string(text_), false);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Serialize(FieldReader& r) {
    r.Optional("text", text_)
        .Optional("characterLimit", limit_)
        .Optional("interactable", interactable_)
        .Optional("textComponent", textComponent_)
        .Optional("placeholder", placeholder_)
        .Optional("caret", caret_)
        .Optional("caretWidth", caretWidth_);
    if (limit_ < 0) r.FailAt(r.ChildPath("characterLimit"), "characterLimit cannot be negative (0 is no limit)");
    // Written as a negated comparison so that NaN is rejected too.
    if (!(caretWidth_ >= 0)) r.FailAt(r.ChildPath("caretWidth"), "caretWidth cannot be negative");
}

} // namespace Platform::UI
