#pragma once
// Fonts over stb_truetype: DejaVu Sans regular and bold from the system's font package (paths are
// settings), glyph bitmaps packed into atlas pages per pixel size, the cache bounded. A font that
// cannot be read logs one error and draws every glyph as a box; a missing glyph draws the font's box.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// One glyph at one pixel size: its coverage (white with alpha) in an atlas page, placed from the
// pen position on the baseline (y up), and the pen advance.
struct Glyph {
    TexturePtr page;  // null for blank glyphs (space)
    Rect texels;      // the glyph's part of the page
    float left = 0, bottom = 0;  // offset of the bitmap's lower-left corner from the pen
    float advance = 0;
    int index = 0;  // the font's glyph index (0: the missing-glyph box)
};

class Font {
public:
    enum class Style { Regular, Bold };
    // The shared fonts; loaded on first use from their path settings.
    static Font& get(Style style);
    static Font& regular() { return get(Style::Regular); }
    // Where a style's file is; takes effect for fonts not loaded yet (and after reload()).
    static void setPath(Style style, std::string path);
    static std::string path(Style style);
    // Glyphs kept per font before the cache starts afresh.
    static constexpr std::size_t kGlyphCacheLimit = 4096;
    static constexpr int kPageSize = 512;

    bool loaded();
    // Forgets the file and the cache; the next use reads the path setting again.
    void reload();
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    float kerning(const Glyph& left, const Glyph& right, int pixelSize) const;
    // Distance from the baseline to the top and (positive) bottom of the line, and the line's height.
    float ascent(int pixelSize) const;
    float descent(int pixelSize) const;
    float lineHeight(int pixelSize) const;
    std::size_t cachedGlyphs() const { return cache_.size(); }

    // Writes one line of text centred in `area` of the texture (shrunk to fit, skipped when it
    // would be too small to read); used to name placeholder art.
    void drawLabel(Texture& target, std::string_view text, Rect area, Color32 color);

    ~Font();

private:
    explicit Font(Style style);
    void load();
    float scale(int pixelSize) const;
    // Copies a coverage bitmap (rows top-down) into the current page, opening pages as needed.
    void pack(Glyph& g, const unsigned char* coverage, int width, int height);

    Style style_;
    bool tried_ = false;
    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::map<std::pair<char32_t, int>, Glyph> cache_;
    TexturePtr page_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

// Decodes the next code point of UTF-8 text at `pos` and moves past it; invalid sequences give
// U+FFFD and move one byte.
char32_t nextCodepoint(std::string_view text, std::size_t& pos);

}  // namespace engine
