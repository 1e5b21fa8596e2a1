#pragma once
// A one-line (or multi-line) text entry. Selecting it (a press on it) starts editing; typed text
// from the input is appended at the end, Backspace removes the last character, Return ends the
// edit of a single-line field, Escape ends it and puts the text back as it was. Leaving the field
// (selecting something else) ends the edit too. Every change raises onValueChanged; the end of
// an edit raises onEndEdit.
//
// Text set from code or typed goes through the same rules: the character limit (0: none), the
// content type's validation, and for single-line fields no line breaks or tabs.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    ~InputField() override;

    const std::string& text() const { return text_; }
    // Applies the rules above; raises onValueChanged when the text changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType type);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    char32_t asteriskChar() const { return asterisk_; }
    void SetAsteriskChar(char32_t c);

    // Where the text is shown, and what shows while it is empty.
    Text* textComponent() const;
    void SetTextComponent(Text* text);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* graphic);

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;
    // Asked for each character before the content type's rules; answering 0 drops it.
    std::function<char32_t(const std::string& text, int position, char32_t ch)> onValidateInput;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The character to insert at `position`, or 0 to drop it.
    char32_t Validate(const std::u32string& text, size_t position, char32_t ch) const;
    // Appends what it may of `typed`; true when anything changed.
    bool Append(const std::u32string& typed);
    void Apply(const std::string& text, bool notify);
    void UpdateLabel();
    void SetFocused(bool focused);

    std::string text_;
    std::string originalText_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool readOnly_ = false;
    char32_t asterisk_ = U'*';
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
