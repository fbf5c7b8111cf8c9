/*
 * Turns UTF-8 text into placed glyph bitmaps and can blend a short label into a texture. glyph()
 * loads the font on first use, looks in the cache by code point and size, and on a miss rasterises
 * coverage that pack() copies into the current atlas page. The metric methods and kerning() do not
 * load, so they give fallback values until loaded(), glyph() or drawLabel() has run. The cache and
 * the current page are dropped together, and a missing page makes pack() restart its shelves.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-qual"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
std::string& pathSetting(Font::Style style) {
    static std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return style == Font::Style::Bold ? bold : regular;
}

// A hollow box's coverage (rows top-down): what a glyph looks like when the font is missing.
std::vector<unsigned char> boxCoverage(int width, int height, int line) {
    std::vector<unsigned char> c(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < line || y < line || x >= width - line || y >= height - line) c[static_cast<std::size_t>(y) * width + x] = 255;
    return c;
}
}  // namespace

// Defined here so the header needs no stb_truetype types; font points into data_, which must
// outlive it.
struct Font::Info {
    stbtt_fontinfo font;
};

Font& Font::get(Style style) {
    static Font regular(Style::Regular), bold(Style::Bold);
    return style == Style::Bold ? bold : regular;
}

void Font::setPath(Style style, std::string path) { pathSetting(style) = std::move(path); }
std::string Font::path(Style style) { return pathSetting(style); }

Font::Font(Style style) : style_(style) {}
// Defaulted here, where Info is complete, because unique_ptr needs the full type to delete it.
Font::~Font() = default;

void Font::load() {
    if (tried_) return;
    // Set before reading, so a file that fails is logged once and not read again for each glyph
    // until reload() clears the flag.
    tried_ = true;
    const std::string file = pathSetting(style_);
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = std::make_unique<Info>();
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info->font, bytes.data(), offset)) {
        Log::error("Font: cannot read " + file + "; text draws as boxes");
        return;
    }
    data_ = std::move(bytes);
    // The font info points into data_, which no longer moves.
    stbtt_InitFont(&info->font, data_.data(), offset);
    info_ = std::move(info);
    stbtt_GetFontVMetrics(&info_->font, &ascent_, &descent_, &lineGap_);
}

float Font::scale(int pixelSize) const {
    return info_ ? stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixelSize)) : 0.0f;
}

float Font::ascent(int pixelSize) const { return info_ ? ascent_ * scale(pixelSize) : pixelSize * 0.8f; }
// stb_truetype gives descent as a negative number, hence the sign flip here and the subtraction in
// lineHeight(). Without a font, size 20 gives ascent 16, descent 4 and line height 23.
float Font::descent(int pixelSize) const { return info_ ? -descent_ * scale(pixelSize) : pixelSize * 0.2f; }
float Font::lineHeight(int pixelSize) const {
    return info_ ? (ascent_ - descent_ + lineGap_) * scale(pixelSize) : pixelSize * 1.15f;
}

bool Font::loaded() {
    load();
    return info_ != nullptr;
}

void Font::reload() {
    tried_ = false;
    info_.reset();
    data_.clear();
    cache_.clear();
    page_.reset();
}

void Font::pack(Glyph& g, const unsigned char* coverage, int w, int h) {
    w = std::min(w, kPageSize - 2), h = std::min(h, kPageSize - 2);
    // Shelves with a transparent texel between glyphs, so bilinear reads never bleed.
    if (page_ && shelfX_ + w + 1 > kPageSize) shelfX_ = 1, shelfY_ += shelfHeight_ + 1, shelfHeight_ = 0;
    // Tested after the shelf wrap, so it sees the row the glyph will really use. Earlier pages
    // stay alive through the glyphs that hold them.
    if (!page_ || shelfY_ + h + 1 > kPageSize) {
        page_ = std::make_shared<Texture>("glyphs", kPageSize, kPageSize);
        std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 255);
        for (std::size_t i = 3; i < clear.size(); i += 4) clear[i] = 0;
        page_->setPixels(std::move(clear));
        shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    }
    std::uint8_t* px = page_->mutablePixels();
    // Coverage rows run top-down and page rows bottom-up, so the rows are flipped: with h 10 and
    // shelfY_ 1, coverage row 0 lands on page row 10.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[(static_cast<std::size_t>(shelfY_ + h - 1 - y) * kPageSize + shelfX_ + x) * 4 + 3] = coverage[static_cast<std::size_t>(y) * w + x];
    page_->apply();
    g.page = page_;
    g.texels = {static_cast<float>(shelfX_), static_cast<float>(shelfY_), static_cast<float>(w), static_cast<float>(h)};
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
}

// The returned reference points into cache_ and is valid only until the cache is emptied, by the
// limit below or by reload(); copy a Glyph that must last across further calls.
const Glyph& Font::glyph(char32_t codepoint, int pixelSize) {
    load();
    pixelSize = std::clamp(pixelSize, 1, 256);
    auto key = std::make_pair(codepoint, pixelSize);
    if (auto hit = cache_.find(key); hit != cache_.end()) return hit->second;
    if (cache_.size() >= kGlyphCacheLimit) {
        cache_.clear();
        page_.reset();
    }
    Glyph g;
    if (!info_) {
        // Size 20 gives a 10 by 14 box, a left offset of 1 and an advance of 12. bottom stays 0,
        // so the box stands on the baseline; a space gets only its advance.
        const int w = std::max(2, pixelSize * 5 / 10), h = std::max(2, pixelSize * 7 / 10);
        g.advance = static_cast<float>(w) + std::max(1.0f, pixelSize * 0.1f);
        g.left = std::max(0.5f, pixelSize * 0.05f);
        if (codepoint != U' ') pack(g, boxCoverage(w, h, std::max(1, pixelSize / 14)).data(), w, h);
        return cache_.emplace(key, std::move(g)).first->second;
    }
    const float s = scale(pixelSize);
    g.index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, g.index, &advance, &bearing);
    g.advance = advance * s;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info_->font, g.index, s, s, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    g.left = static_cast<float>(x0);
    // The bitmap box has y pointing down, so its lower edge is negated: a tail reaching 3 pixels
    // below the baseline has y1 = 3 and bottom = -3.
    g.bottom = static_cast<float>(-y1);
    if (w > 0 && h > 0) {
        std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&info_->font, coverage.data(), w, h, w, s, s, g.index);
        pack(g, coverage.data(), w, h);
    }
    return cache_.emplace(key, std::move(g)).first->second;
}

float Font::kerning(const Glyph& left, const Glyph& right, int pixelSize) const {
    if (!info_) return 0;
    return stbtt_GetGlyphKernAdvance(&info_->font, left.index, right.index) * scale(pixelSize);
}

void Font::drawLabel(Texture& target, std::string_view text, Rect area, Color32 color) {
    load();
    if (text.empty() || area.width <= 0 || area.height <= 0) return;
    auto widthAt = [&](int size) {
        float w = 0;
        for (std::size_t pos = 0; pos < text.size();) w += glyph(nextCodepoint(text, pos), size).advance;
        return w;
    };
    // Starts at half the area's height, at most 32, and shrinks until the text fits: a height of
    // 40 starts at 20, while one under 16 starts below 8 and draws nothing.
    int size = std::min(32, static_cast<int>(area.height * 0.5f));
    while (size >= 8 && widthAt(size) > area.width) --size;
    if (size < 8) return;
    float penX = area.x + (area.width - widthAt(size)) * 0.5f;
    // Centres the span from ascent to descent: with 16 and 4 the baseline lies 6 below the middle.
    const float baseline = area.y + area.height * 0.5f - (ascent(size) - descent(size)) * 0.5f;
    std::uint8_t* out = target.mutablePixels();
    for (std::size_t pos = 0; pos < text.size();) {
        const Glyph& g = glyph(nextCodepoint(text, pos), size);
        if (g.page) {
            const int gx = static_cast<int>(std::lround(penX + g.left)), gy = static_cast<int>(std::lround(baseline + g.bottom));
            const int w = static_cast<int>(g.texels.width), h = static_cast<int>(g.texels.height);
            const int sx = static_cast<int>(g.texels.x), sy = static_cast<int>(g.texels.y);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int tx = gx + x, ty = gy + y;
                    if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height()) continue;
                    // Coverage times the label's alpha is the blend weight; only the colour bytes
                    // are blended, so the target keeps its own alpha.
                    const std::uint32_t a = g.page->pixels()[(static_cast<std::size_t>(sy + y) * kPageSize + sx + x) * 4 + 3] * color.a / 255;
                    std::uint8_t* p = out + (static_cast<std::size_t>(ty) * target.width() + tx) * 4;
                    p[0] = static_cast<std::uint8_t>((color.r * a + p[0] * (255 - a)) / 255);
                    p[1] = static_cast<std::uint8_t>((color.g * a + p[1] * (255 - a)) / 255);
                    p[2] = static_cast<std::uint8_t>((color.b * a + p[2] * (255 - a)) / 255);
                }
        }
        penX += g.advance;
    }
}

// pos must be below s.size(), as the first byte is read unchecked. The lead byte's high bits give
// the number of continuation bytes, each adding six bits: E2 82 AC has two and builds 2, then
// 0x82, then 0x20AC. Every path moves pos on by at least one, so a loop over the text ends.
char32_t nextCodepoint(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(pos);
    if (c < 0x80) {
        ++pos;
        return c;
    }
    const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
        ++pos;
        return 0xFFFD;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, so it is rejected; only C0 is
    // passed, and AF is then judged by itself.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++pos;
        return 0xFFFD;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace engine
