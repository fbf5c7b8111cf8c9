/*
 * Keeps the text of an entry field and edits it from typed UTF-8. Typing and code changes both end
 * in set, which applies the limit, refreshes the label and hint, and then raises the change event.
 * Typing has an effect only between activation and deactivation, and the latter reports the final
 * text.
 */
#include "engine/ui/input_field.h"

#include "engine/ui/text.h"

namespace engine {
namespace {
// Byte length of the UTF-8 sequence starting with b (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char b) {
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

std::size_t countChars(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += sequenceLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

// The first `chars` characters of s, never splitting a sequence.
std::string_view firstChars(std::string_view s, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < s.size() && n < chars; ++n) i += sequenceLength(static_cast<unsigned char>(s[i]));
    // A sequence cut off at the end of s can carry i past it, hence the min.
    return s.substr(0, std::min(i, s.size()));
}
}  // namespace

void InputField::set(std::string_view text, bool notify) {
    if (limit_ > 0) text = firstChars(text, static_cast<std::size_t>(limit_));
    if (text == text_) return;
    // The view may point into text_ itself, as when the limit changes, so a separate string is
    // built before the assignment.
    text_ = std::string(text);
    show();
    if (notify) onValueChanged.raise(text_);
}

void InputField::setCharacterLimit(int limit) {
    limit_ = limit < 0 ? 0 : limit;
    set(text_, true);
}

void InputField::setTextComponent(Text* t) {
    textComponent_ = t;
    show();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    show();
}

void InputField::show() {
    if (Text* t = textComponent()) t->setText(text_);
    if (Graphic* p = placeholder()) p->setEnabled(text_.empty());
}

bool InputField::accepts(char32_t c) const {
    bool digit = c >= '0' && c <= '9';
    switch (contentType_) {
        case ContentType::Standard: return c >= 0x20;
        case ContentType::Alphanumeric: return digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        case ContentType::IntegerNumber: return digit || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return digit || (c == '-' && text_.empty()) || (c == '.' && text_.find('.') == std::string::npos);
    }
    return false;
}

void InputField::processText(std::string_view typed) {
    if (!focused_ || readOnly_) return;
    // Edits gather in a copy, so one call raises at most one change event however many characters
    // it brings.
    std::string next = text_;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t len = std::min(sequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        std::string_view ch = typed.substr(i, len);
        i += len;
        if (ch == "\b") {
            if (!next.empty()) {
                // Steps back over continuation bytes to the lead byte: for C3 A9 both bytes go.
                std::size_t at = next.size() - 1;
                while (at > 0 && (static_cast<unsigned char>(next[at]) & 0xC0) == 0x80) --at;
                next.erase(at);
            }
            continue;
        }
        // The change event comes before the end of the edit, and whatever follows the line break
        // is dropped.
        if (ch == "\n" || ch == "\r") {
            set(next, true);
            deactivateInputField();
            return;
        }
        char32_t c = len == 1 ? static_cast<unsigned char>(ch[0]) : 0x80;  // any non-ASCII letter
        // text_ is lent to accepts and then put back, since set must still see the old text to
        // notice a change. Typing "1.2.3" into an empty decimal field thus gives "1.23".
        std::string keep = std::move(text_);
        text_ = next;  // the content type looks at the text typed so far
        bool ok = accepts(c) && (contentType_ == ContentType::Standard || len == 1);
        text_ = std::move(keep);
        if (ok && (limit_ == 0 || countChars(next) < static_cast<std::size_t>(limit_))) next += ch;
    }
    set(next, true);
}

void InputField::activateInputField() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    focused_ = true;
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again doesn't raise it
    // twice.
    focused_ = false;
    onEndEdit.raise(text_);
}

void InputField::onPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    activateInputField();
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivateInputField();
}

}  // namespace engine
