/*
 * Checks text from tags and bytes through line breaking to the pixels drawn. The drawing tests
 * render one label on a small black screen and measure the box around its lit pixels with inkOf(),
 * so they compare positions and not glyph shapes. The layout tests call layoutText() and
 * nextCodepoint() directly, without a scene. The last test works on the shared regular font and
 * has to put its path back for whatever runs afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/rendering.h"
#include "engine/render/text_layout.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// The box around every pixel that is not the black background, or an empty box.
struct Ink {
    // The limits start out reversed, so the first lit pixel sets all four of them and x1 stays
    // negative as long as nothing is found.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool any() const { return x1 >= 0; }
};
// Searches the columns from fromX up to but not including toX, where a negative toX means the full
// width. A colour with alpha 0 accepts any pixel that isn't black.
Ink inkOf(const Texture& t, int fromX = 0, int toX = -1, Color32 only = {0, 0, 0, 0}) {
    Ink ink;
    if (toX < 0) toX = t.width();
    for (int y = 0; y < t.height(); ++y)
        for (int x = fromX; x < toX; ++x) {
            const Color32 c = t.getPixel32(x, y);
            // Red and green are each sorted into above or not above 100, and blue isn't looked at.
            // (180, 60, 0) counts as red and (200, 200, 200) as white, while a faint edge such as
            // (60, 50, 50) counts as neither.
            const bool inked = only.a ? (c.r > 100) == (only.r > 100) && (c.g > 100) == (only.g > 100) && (c.r > 100 || c.g > 100)
                                      : (c.r | c.g | c.b) != 0;
            if (!inked) continue;
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
        }
    return ink;
}

class TextDrawTest : public testing_support::EngineTest {
protected:
    TextDrawTest() {
        Screen::setSize(120, 60);
        canvas = ui::createCanvas("UI");
        RectTransform* rt = ui::createUIObject("label", canvas->transform());
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({-20, -20});  // 10 pixels in from every edge: x 10..110, y 10..50
        label = rt->gameObject()->addComponent<Text>();
        label->setColor({1, 1, 1, 1});
        label->setFontSize(16);
    }
    Canvas* canvas;
    Text* label;
};

TEST_F(TextDrawTest, TextStaysInsideItsRectangleWhereItsAlignmentPutsIt) {
    label->setText("Hello");
    struct Case {
        TextAnchor anchor;
        int side;  // -1 left / bottom, 0 centre, 1 right / top
        // Rows count upwards from the bottom of the frame, so text at the top has a large y.
        int level;
    };
    const Case cases[] = {{TextAnchor::UpperLeft, -1, 1}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, 1, -1}};
    for (const Case& c : cases) {
        label->setAlignment(c.anchor);
        const Ink ink = inkOf(Rendering::renderScreen());
        // Has to come first: the x0 and y0 of an empty box are huge and would pass the lower
        // limits below.
        ASSERT_TRUE(ink.any());
        EXPECT_GE(ink.x0, 10);
        EXPECT_LE(ink.x1, 110);
        EXPECT_GE(ink.y0, 10);
        EXPECT_LE(ink.y1, 50);
        // The label's rectangle is centred on (60, 30). The vertical limits are looser than the
        // horizontal ones, since letters don't fill the height of their line.
        const float cx = (ink.x0 + ink.x1) / 2.0f, cy = (ink.y0 + ink.y1) / 2.0f;
        if (c.side < 0) {
            EXPECT_LT(ink.x0, 14);
        }
        if (c.side == 0) {
            EXPECT_NEAR(cx, 60, 3);
        }
        if (c.side > 0) {
            EXPECT_GT(ink.x1, 106);
        }
        if (c.level > 0) {
            EXPECT_GT(ink.y1, 44);
        }
        if (c.level == 0) {
            EXPECT_NEAR(cy, 30, 4);
        }
        if (c.level < 0) {
            EXPECT_LT(ink.y0, 16);
        }
    }
}

TEST_F(TextDrawTest, AColourTagTintsItsSpanOnly) {
    label->setAlignment(TextAnchor::MiddleLeft);
    label->setText("WW<color=#FF0000>WW</color>WW");
    const Texture& f = Rendering::renderScreen();
    const Ink red = inkOf(f, 0, -1, {255, 0, 0, 255});
    const Ink white = inkOf(f, 0, -1, {255, 255, 255, 255});
    ASSERT_TRUE(red.any());
    ASSERT_TRUE(white.any());
    // A plain pair of letters stands on either side of the red pair, so white must reach more than
    // 10 pixels beyond red at both ends.
    EXPECT_GT(red.x0, white.x0 + 10);
    EXPECT_LT(red.x1, white.x1 - 10);
    // No white inside the red span, no red outside it.
    EXPECT_FALSE(inkOf(f, red.x0 + 2, red.x1 - 1, {255, 255, 255, 255}).any());
    // The end must not fall below 0, as that would mean the full width; red starting more than 10
    // pixels after white makes sure of it.
    EXPECT_FALSE(inkOf(f, 0, red.x0 - 2, {255, 0, 0, 255}).any());
}

TEST_F(TextDrawTest, WordsWrapAtTheWidthUnlessOverflowIsAsked) {
    label->setText("one two three four five six seven");
    const Ink wrapped = inkOf(Rendering::renderScreen());
    EXPECT_LE(wrapped.x1, 110);
    EXPECT_GT(wrapped.y1 - wrapped.y0, 25);  // more than one line
    label->setHorizontalOverflow(HorizontalWrapMode::Overflow);
    const Ink line = inkOf(Rendering::renderScreen());
    EXPECT_LT(line.y1 - line.y0, 20);
    // The screen ends at x = 119, so ink past 115 shows the line leaving the rectangle at 110. The
    // full length can only be read from preferredSize().
    EXPECT_GT(line.x1, 115);  // runs past the rectangle
    // Its preferred size is the unwrapped width.
    EXPECT_GT(label->preferredSize().x, 200);
    EXPECT_GT(label->preferredSize().y, 10);
}

TEST(TextLayoutTest, TagsPairUpAndEverythingElseIsText) {
    // A tag that isn't accepted adds its own characters to the count: "<b>ab" gives 3 + 2 = 5, and
    // "<color=nope>ab</color>" gives 12 + 2 + 8 = 22. In the crossed case the inner pair still
    // works and vanishes, leaving 3 + 2 + 4 = 9.
    const struct {
        const char* text;
        std::size_t glyphs;
    } cases[] = {
        {"<b>ab</b>", 2},
        {"<i>ab</i>", 2},
        {"<size=30>ab</size>", 2},
        {"<color=red>ab</color>", 2},
        {"<color=#00ff0080>ab</color>", 2},
        {"<b>ab", 5},                  // unclosed
        {"ab</b>", 6},                 // closed without opening
        {"<foo>ab</foo>", 13},         // unknown
        {"<color=nope>ab</color>", 22},
        {"<b><i>ab</i></b>", 2},
        {"<b><i>ab</b></i>", 9},       // crossed: the outer pair is broken, "<b>" and "</b>" show
    };
    for (const auto& c : cases) {
        const TextLayout l = layoutText(c.text, {}, {1000, 100});
        EXPECT_EQ(l.glyphs.size(), c.glyphs) << c.text;
    }
    TextSettings plain;
    plain.richText = false;
    // With rich text off even a proper pair is plain text: 3 + 2 + 4 = 9 glyphs.
    EXPECT_EQ(layoutText("<b>ab</b>", plain, {1000, 100}).glyphs.size(), 9u);
}

TEST(TextLayoutTest, AWordWiderThanItsLineBreaksBetweenLetters) {
    TextSettings s;
    s.fontSize = 20;
    const float width = 60;
    // A single letter laid out alone provides the quad height used as the measure for counting
    // lines.
    const TextLayout one = layoutText("W", s, {1000, 100});
    ASSERT_EQ(one.glyphs.size(), 1u);
    const TextLayout l = layoutText("ab WWWWWWWWWWWW cd", s, {width, 1000});
    // 2 + 12 + 2 letters make 16.
    ASSERT_EQ(l.glyphs.size(), 16u);  // every letter drawn, spaces take no quad
    float lowest = 1e9f, highest = -1e9f;
    for (const LaidOutGlyph& g : l.glyphs) {
        EXPECT_LE(g.quad.xMax(), width + 1) << "a letter past the line's end";
        lowest = std::min(lowest, g.quad.y), highest = std::max(highest, g.quad.y);
    }
    // Twelve wide letters need at least three lines of this width.
    EXPECT_GT(highest - lowest, 2 * one.glyphs[0].quad.height);
    // Without wrapping everything stays on one line, past the width.
    s.wrap = false;
    const TextLayout flat = layoutText("ab WWWWWWWWWWWW cd", s, {width, 1000});
    EXPECT_GT(flat.glyphs.back().quad.xMax(), 4 * width);
}

TEST(TextLayoutTest, InvalidUtf8ReadsAsReplacementCharacters) {
    const struct {
        // The second case is written as two literals because a hex escape runs on as long as hex
        // digits follow, and would take in the "a".
        std::string bytes;
        std::vector<char32_t> want;
    } cases[] = {
        {"a\xC3\xA9", {U'a', 0xE9}},
        {"\xFF" "a", {0xFFFD, U'a'}},
        {"\xC3", {0xFFFD}},                  // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},      // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xF0\x9F\x98\x80", {0x1F600}},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> got;
        // nextCodepoint() moves pos forward itself, so it has to advance on bad bytes too or the
        // loop wouldn't end. After a bad byte reading goes on at the very next one: the three
        // bytes of a surrogate give three replacement characters.
        for (std::size_t pos = 0; pos < c.bytes.size();) got.push_back(nextCodepoint(c.bytes, pos));
        EXPECT_EQ(got, c.want);
    }
}

TEST(FontTest, AMissingFontLogsOnceAndDrawsBoxesAndTheCacheIsBounded) {
    // Kept so that the real font can be loaded again at the end of the block.
    const std::string real = Font::path(Font::Style::Regular);
    {
        Log::Capture log;
        Font::setPath(Font::Style::Regular, "/nonexistent/font.ttf");
        // The new path takes effect through a reload, here and when the real font is restored.
        Font::regular().reload();
        EXPECT_FALSE(Font::regular().loaded());
        const Glyph& a = Font::regular().glyph(U'a', 20);
        const Glyph& b = Font::regular().glyph(U'b', 20);
        // a is read after b was fetched, so a second glyph() call must leave the first result
        // intact.
        EXPECT_TRUE(a.page);
        EXPECT_GT(a.texels.width, 0);
        // Equal widths for two different letters show that both are drawn as the same box.
        EXPECT_EQ(a.texels.width, b.texels.width);
        // One reload and two glyph requests must add up to a single error.
        EXPECT_EQ(log.count(LogLevel::Error, "Font"), 1);
    }
    Font::setPath(Font::Style::Regular, real);
    Font::regular().reload();
    ASSERT_TRUE(Font::regular().loaded());
    // A character the font lacks draws its box glyph.
    EXPECT_EQ(Font::regular().glyph(0x10FFFD, 20).index, 0);
    EXPECT_TRUE(Font::regular().glyph(0x10FFFD, 20).page);
    // 40 sizes of 120 characters make 4800 different requests. A cache limit of that size or more
    // would never be reached here, so raise the counts along with it.
    for (int size = 1; size <= 40; ++size)
        for (char32_t c = 0x20; c < 0x20 + 120; ++c) Font::regular().glyph(c, size);
    EXPECT_LE(Font::regular().cachedGlyphs(), Font::kGlyphCacheLimit);
}

}  // namespace
