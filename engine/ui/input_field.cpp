/*
 * Edits a text held as UTF-8 in text_, working on it as code points. Selecting or clicking the
 * field leads to ActivateInputField, OnUpdateSelected applies the keys while focused_ is set, and
 * DeactivateInputField closes the edit. Typed text and SetText both go through Append, which asks
 * Validate about one character at a time. The label is refreshed before onValueChanged is raised,
 * so listeners find it up to date.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
// Everything from 0xC0 up counts as a letter apart from two code points, so rules that want plain
// ASCII letters add their own ch < 0x80 test.
bool IsLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
char32_t ToUpper(char32_t c) {
    return (c >= U'a' && c <= U'z') ? c - 32 : c;
}
}  // namespace

InputField::~InputField() {
    // Gives back this field's share of the UISystem's focusedTextFields count; onEndEdit is not
    // raised here.
    if (focused_) SetFocused(false);
}

Text* InputField::textComponent() const {
    return textComponent_.get();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

Graphic* InputField::placeholder() const {
    return placeholder_.get();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    Apply(text_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    Apply(text_, true);
}

void InputField::SetLineType(LineType type) {
    lineType_ = type;
    Apply(text_, true);
}

void InputField::SetAsteriskChar(char32_t c) {
    asterisk_ = c;
    UpdateLabel();
}

char32_t InputField::Validate(const std::u32string& text, size_t pos, char32_t ch) const {
    if (ch == 0 || ch == 0xFFFD) return 0;
    if (onValidateInput) {
        // The position counts code points, while the text is passed as UTF-8 bytes. The answer
        // still has to pass the rules below, so the callback cannot bring in a character the
        // content type forbids.
        ch = onValidateInput(EncodeUtf8(text), static_cast<int>(pos), ch);
        if (ch == 0) return 0;
    }
    bool singleLine = lineType_ == LineType::SingleLine;
    if ((ch == U'\n' || ch == U'\t') && singleLine) return 0;
    if (ch < 0x20 && ch != U'\n' && ch != U'\t') return 0;
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
            return ch;
        case ContentType::Pin:
            return IsDigit(ch) ? ch : 0;
        case ContentType::IntegerNumber:
            // No digit may go in front of a leading minus, and a minus fits only at the start:
            // "1-2" typed in order becomes "12", while "-12" stays whole.
            if (IsDigit(ch)) return (pos == 0 && !text.empty() && text[0] == U'-') ? 0 : ch;
            return (ch == U'-' && pos == 0 && text.find(U'-') == std::u32string::npos) ? ch : 0;
        case ContentType::DecimalNumber:
            if (IsDigit(ch)) return (pos == 0 && !text.empty() && text[0] == U'-') ? 0 : ch;
            if (ch == U'-') return (pos == 0 && text.find(U'-') == std::u32string::npos) ? ch : 0;
            if (ch == U'.') return text.find(U'.') == std::u32string::npos ? ch : 0;
            return 0;
        case ContentType::Alphanumeric:
            return (IsDigit(ch) || (ch < 0x80 && IsLetter(ch))) ? ch : 0;
        case ContentType::Name: {
            // The start of the text counts as following a space, so each word begins with a
            // capital: "new  o'town" becomes "New O'town", its second space dropped. ToUpper
            // changes only a to z.
            char32_t before = pos > 0 ? text[pos - 1] : U' ';
            if (IsLetter(ch)) return (before == U' ') ? ToUpper(ch) : ch;
            if (ch == U' ') return (pos > 0 && before != U' ') ? ch : 0;
            if (ch == U'\'') return (pos > 0 && IsLetter(before)) ? ch : 0;
            return 0;
        }
        case ContentType::EmailAddress: {
            if (IsDigit(ch) || (ch < 0x80 && IsLetter(ch))) return ch;
            if (ch == U'@') return text.find(U'@') == std::u32string::npos ? ch : 0;
            // A dot may neither come first nor follow another: ".a..b" becomes "a.b". Only single
            // characters are judged, so an unfinished address such as "a@" passes.
            if (ch == U'.') return (pos > 0 && text[pos - 1] != U'.') ? ch : 0;
            static const std::u32string kAllowed = U"!#$%&'*+-/=?^_`{|}~";
            return kAllowed.find(ch) != std::u32string::npos ? ch : 0;
        }
    }
    return ch;
}

bool InputField::Append(const std::u32string& typed) {
    std::u32string current = DecodeUtf8(text_);
    bool changed = false;
    for (char32_t ch : typed) {
        // The limit counts code points, not bytes. Validate sees the characters accepted so far,
        // so a second dot in one typed string is caught as well. Label and events are left to the
        // caller.
        if (characterLimit_ > 0 && current.size() >= static_cast<size_t>(characterLimit_)) break;
        char32_t c = Validate(current, current.size(), ch);
        if (c == 0) continue;
        current.push_back(c);
        changed = true;
    }
    if (changed) text_ = EncodeUtf8(current);
    return changed;
}

void InputField::Apply(const std::string& text, bool notify) {
    std::string before = text_;
    text_.clear();
    Append(DecodeUtf8(text));
    UpdateLabel();
    if (notify && text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& text) {
    Apply(text, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Apply(text, false);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin) {
            // One asterisk per code point, so a two-byte character does not show as two.
            std::u32string masked(DecodeUtf8(text_).size(), asterisk_);
            label->SetText(contentType_ == ContentType::Password ? EncodeUtf8(masked) : text_);
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* p = placeholder_.get()) {
        bool show = text_.empty();
        if (p->gameObject()->activeSelf() != show) p->gameObject()->SetActive(show);
    }
}

void InputField::SetFocused(bool focused) {
    // Keeps the shared counter paired: repeated calls with the same state must not count twice.
    if (focused_ == focused) return;
    focused_ = focused;
    if (UISystem* ui = UISystem::Find(gameObject()->engine()))
        ui->focusedTextFields += focused ? 1 : -1;
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || readOnly_ || focused_) return;
    // Kept for Escape, which puts this text back.
    originalText_ = text_;
    if (EventSystem* es = EventSystem::Of(gameObject()->engine());
        es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    // Selecting may already have focused the field through OnSelect; SetFocused then ignores this
    // second call.
    SetFocused(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Focus is cleared before the event, so listeners see the field unfocused and a later
    // OnDeselect or OnDisable does not raise onEndEdit again.
    SetFocused(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused_) return;
    InputState* input = Input::state();
    if (!input) return;
    bool changed = false;
    if (input->GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        std::u32string current = DecodeUtf8(text_);
        // Removes one whole code point, so a multi-byte character is never cut in half.
        current.pop_back();
        text_ = EncodeUtf8(current);
        changed = true;
    }
    if (!input->inputString().empty()) changed |= Append(DecodeUtf8(input->inputString()));
    if (input->GetKeyDown(KeyCode::Return) && lineType_ == LineType::MultiLineNewline)
        changed |= Append(U"\n");
    if (changed) {
        UpdateLabel();
        // Raised once for Backspace, typed text and newline together. Backspace was applied first,
        // so it removed a character from before this update's typing.
        onValueChanged.Invoke(text_);
    }
    // Tested before Return, so Escape wins when both go down together. The old text is restored
    // without validation.
    if (input->GetKeyDown(KeyCode::Escape)) {
        if (text_ != originalText_) {
            text_ = originalText_;
            UpdateLabel();
            onValueChanged.Invoke(text_);
        }
        DeactivateInputField();
    } else if (input->GetKeyDown(KeyCode::Return) && lineType_ != LineType::MultiLineNewline) {
        // Listeners get onEndEdit before onSubmit; the field stays selected but no longer takes
        // keys.
        DeactivateInputField();
        onSubmit.Invoke(text_);
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
