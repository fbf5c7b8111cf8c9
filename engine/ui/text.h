#pragma once
// A rich-text label: UTF-8 text with a font size, colour, alignment, wrapping and markup tags
// (<color>, <b>, <i>, <size>), drawn with the engine's fonts at its on-screen size.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

class Text : public Graphic {
public:
    Text() { setColor({0.19607843f, 0.19607843f, 0.19607843f, 1}); }

    const std::string& text() const { return text_; }
    void setText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        SceneChanges::note();
    }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; SceneChanges::note(); }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    // Whether markup tags in the text are read as styling.
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool on) { richText_ = on; SceneChanges::note(); }
    // Wrap: words move to the next line at the rectangle's width; Overflow: lines only break at
    // line feeds.
    HorizontalWrapMode horizontalOverflow() const { return overflow_; }
    void setHorizontalOverflow(HorizontalWrapMode mode) { overflow_ = mode; SceneChanges::note(); }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; SceneChanges::note(); }

    // The width of the longest line unwrapped, and the height wrapped at the current width.
    Vec2 preferredSize() const override;
    void draw(const GraphicDraw& context) const override;

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalWrapMode overflow_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1;
};

}  // namespace engine
