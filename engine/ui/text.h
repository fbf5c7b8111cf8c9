#pragma once
// A rich-text label: text with a font size, colour and alignment (no glyph layout).

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public Graphic {
public:
    Text() { setColor({0.19607843f, 0.19607843f, 0.19607843f, 1}); }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    // Whether markup tags in the text are read as styling.
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool on) { richText_ = on; }

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
};

}  // namespace engine
