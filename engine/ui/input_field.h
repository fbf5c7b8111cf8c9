#pragma once
// A one-line text entry: a click focuses it, typed text is checked against its content type and
// length limit, and leaving it ends the edit.

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public PointerClickHandler {
public:
    enum class ContentType { Standard = 0, Alphanumeric = 1, IntegerNumber = 2, DecimalNumber = 3 };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit (not checked against the content type: code may set anything).
    void setText(std::string_view text) { set(text, true); }
    void setTextWithoutNotify(std::string_view text) { set(text, false); }
    // Characters (not bytes) allowed; 0 for no limit.
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType t) { contentType_ = t; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

    // The label that shows the text, and the hint shown while the text is empty.
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void activateInputField();
    // Ends the edit: raises onEndEdit with the text.
    void deactivateInputField();
    // Typed characters (UTF-8) while focused: '\b' deletes the last character, '\n' ends the edit,
    // others are appended when the content type accepts them and the limit allows.
    void processText(std::string_view typed);

    void onPointerClick(PointerEventData& e) override;
    void onDisable() override;

private:
    void set(std::string_view text, bool notify);
    bool accepts(char32_t c) const;
    void show();

    std::string text_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool readOnly_ = false;
    bool focused_ = false;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
};

}  // namespace engine
