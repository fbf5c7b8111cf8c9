/*
 * Measures a label and turns its laid-out glyphs into textured quads. Both paths take their
 * settings from one helper, so they share the alignment, wrapping and spacing rules. Drawing
 * carries each quad from layout units to the rectangle's local units and then through the world
 * matrix.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
TextSettings settingsOf(const Text& t, Color color) {
    TextSettings s;
    s.fontSize = t.fontSize();
    s.color = color;
    // Relies on TextAnchor numbering row by row: MiddleRight is 5, giving column 2 and row 1.
    s.horizontal = static_cast<int>(t.alignment()) % 3;
    s.vertical = static_cast<int>(t.alignment()) / 3;
    s.richText = t.supportRichText();
    s.wrap = t.horizontalOverflow() == HorizontalWrapMode::Wrap;
    s.lineSpacing = t.lineSpacing();
    return s;
}
}  // namespace

Vec2 Text::preferredSize() const {
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : INFINITY;
    TextSettings s = settingsOf(*this, color());
    const TextLayout wrapped = layoutText(text_, s, {width, 0});
    // Rounded up so that a box of this size is not a fraction too small for the text.
    return {std::ceil(wrapped.widest), std::ceil(wrapped.size.y)};
}

void Text::draw(const GraphicDraw& d) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    const Rect r = rt->rect();
    // Laid out at the size it shows on screen, so glyphs are rasterised crisp.
    const float k = std::sqrt(Vec3::dot(d.toWorld.c1, d.toWorld.c1)) * d.pixelsPerUnit;
    // Written as a negation so that NaN is rejected too; the quads are divided by k below.
    if (!(k > 1e-4f) || !std::isfinite(k)) return;
    // Spans take their tag's colour; everything fades with the label's own alpha and its groups'.
    const Color drawn = drawnColor();
    const TextLayout layout = layoutText(text_, settingsOf(*this, {drawn.r, drawn.g, drawn.b, 1}), {r.width * k, r.height * k});
    DrawItem* item = nullptr;
    for (const LaidOutGlyph& g : layout.glyphs) {
        // Glyphs keep their order, so returning to an earlier page starts another item.
        if (!item || item->texture != g.glyph->page) {
            item = &d.add();
            item->texture = g.glyph->page;
        }
        const Texture& page = *g.glyph->page;
        const Rect uv{g.glyph->texels.x / page.size().x, g.glyph->texels.y / page.size().y, g.glyph->texels.width / page.size().x,
                      g.glyph->texels.height / page.size().y};
        const float x0 = r.x + g.quad.xMin() / k, x1 = r.x + g.quad.xMax() / k;
        const float y0 = r.y + g.quad.yMin() / k, y1 = r.y + g.quad.yMax() / k, lean = g.shear / k;
        // The lean shifts only the y1 edge, which slants the glyph.
        const Vec3 corners[4] = {d.toWorld.point({x0, y0, 0}), d.toWorld.point({x1, y0, 0}), d.toWorld.point({x1 + lean, y1, 0}),
                                 d.toWorld.point({x0 + lean, y1, 0})};
        Color32 c = g.color;
        // The layout was given alpha 1, so the label's alpha is applied once, here: 255 at 0.5
        // becomes 128.
        c.a = static_cast<std::uint8_t>(std::clamp(c.a * drawn.a + 0.5f, 0.0f, 255.0f));
        item->addQuad(corners, uv, c);
    }
}

}  // namespace engine
