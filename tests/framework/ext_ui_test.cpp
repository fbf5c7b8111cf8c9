/*
 * Tests layout helpers for RectTransform and the alpha and size helpers for SpriteRenderer. The
 * layout test keeps changing one child under a parent of 400 by 200, so its steps depend on their
 * order.
 */
#include <gtest/gtest.h>

#include "Korbit/Runtime/Extensions/ExtensionsRectTransform.h"
#include "Korbit/Runtime/Extensions/ExtensionsSpriteRenderer.h"
#include "Vantel/Runtime/Extensions/ExtensionsRectTransform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

class ExtensionsUi : public testing_support::EngineTest {};

TEST_F(ExtensionsUi, RectTransformSizesPositionsAndStretch) {
    namespace R = Korbit::ExtensionsRectTransform;
    auto* parentGo = engine::GameObject::create("parent");
    auto* parent = parentGo->addComponent<engine::RectTransform>();
    parent->setSizeDelta({400, 200});
    auto* go = engine::GameObject::create("child");
    auto* rect = go->addComponent<engine::RectTransform>();
    rect->setParent(parent, false);
    R::SetWidth(*rect, 50);
    R::SetHeight(*rect, 30);
    EXPECT_EQ(rect->rect().size(), (engine::Vec2{50, 30}));
    R::SetAnchoredPositionX(*rect, 7);
    R::TranslateXY(*rect, 1, 2);
    R::TranslateY(*rect, 1);
    // X is set to 7 and moved by 1; y starts at 0 and is moved by 2 and then 1.
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{8, 3}));
    Vantel::ExtensionsRectTransform::StretchByParent(*rect);
    EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vec2{1, 1}));
    // Anchors at the parent's corners with no offset replace the earlier 50 by 30 size and the 8,
    // 3 position.
    EXPECT_EQ(rect->rect().size(), (engine::Vec2{400, 200}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{0, 0}));

    parent->setLocalScale({0.01f, 0.01f, 1});
    // At scale 0.01, 400 pixels span 4 world units, which makes 100 pixels per unit.
    EXPECT_NEAR(R::GetPixelPerUnit(*rect), 100, 1e-3);
    EXPECT_NEAR(R::GetUnitPerPixel(*rect), 0.01f, 1e-6);
    parent->setLocalScale({0, 0, 1});
    // A zero scale, and the zero width below, would lead to a division by zero; both helpers
    // answer 0 instead.
    EXPECT_EQ(R::GetPixelPerUnit(*rect), 0.0f);
    R::SetWidth(*rect, 0);
    EXPECT_EQ(R::GetUnitPerPixel(*rect), 0.0f);

    parent->setLocalScale({1, 1, 1});
    parentGo->transform()->setPosition({300, 400, 0});
    EXPECT_EQ(R::ToScreen(*rect), (engine::Vec2{300, 400}));
}

TEST_F(ExtensionsUi, SpriteRendererAlphaAndSizeTween) {
    auto* r = engine::GameObject::create("r")->addComponent<engine::SpriteRenderer>();
    r->setSprite(engine::Sprite::create(nullptr, {0, 0, 100, 100}));
    r->setColor({1, 0.5f, 0.2f, 1});
    Korbit::ExtensionsSpriteRenderer::SetAlpha(*r, 0.25f);
    EXPECT_EQ(r->color(), (engine::Color{1, 0.5f, 0.2f, 0.25f}));
    // Without a duration the size is set at once, which also fixes the starting point of the tween
    // below.
    Korbit::ExtensionsSpriteRenderer::DOSizeDelta(*r, engine::Vec2{2, 2});
    EXPECT_EQ(r->size(), (engine::Vec2{2, 2}));
    engine::Tween t = Korbit::ExtensionsSpriteRenderer::DOSizeDelta(*r, {4, 6}, 1.0f, engine::Ease::Linear);
    seconds(0.5f, 0.05f);
    // Halfway from 2 to 4 is 3. One frame of 0.05 s moves x by 0.1, so the tolerance covers a
    // tween that is a frame early or late.
    EXPECT_NEAR(r->size().x, 3, 0.15);
    seconds(0.6f, 0.05f);
    // After 1.1 s the tween has ended, so the size is the exact target and the tween is no longer
    // active.
    EXPECT_EQ(r->size(), (engine::Vec2{4, 6}));
    EXPECT_FALSE(t.isActive());
}

