/*
 * Tests the helpers that create and inspect scene objects, measure sprites, look up animation
 * clips and push 2D bodies. Objects are built in code from templates and sprites without image
 * files, so sizes follow from the rectangles given. Most checks read the result straight after the
 * call, without running a frame. Missing input, such as an absent component, texture or
 * controller, is tested next to the normal case.
 */
#include <gtest/gtest.h>

#include "Korbit/Runtime/Extensions/ExtensionsAnimator.h"
#include "Korbit/Runtime/Extensions/ExtensionsGameObject.h"
#include "Korbit/Runtime/Extensions/ExtensionsRigidbody2D.h"
#include "Korbit/Runtime/Extensions/ExtensionsSprite.h"
#include "Vantel/Runtime/Extensions/ExtensionsGameObject.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace GO = Korbit::ExtensionsGameObject;
namespace S = Korbit::ExtensionsSprite;

class ExtensionsObjects : public testing_support::EngineTest {
protected:
    // Puts a sprite of 100 by 200 pixels on the object, which measures 1 by 2 world units centred
    // on the given position. The renderer belongs to the object, so the caller must not delete it.
    engine::SpriteRenderer* boxAt(engine::GameObject* go, engine::Vec3 pos) {
        go->transform()->setPosition(pos);
        auto* r = go->addComponent<engine::SpriteRenderer>();
        r->setSprite(engine::Sprite::create(nullptr, {0, 0, 100, 200}));
        return r;
    }
};

namespace {
struct Marker : engine::Component {};
}  // namespace

TEST_F(ExtensionsObjects, CreateCopiesTheTemplateUnderAParent) {
    engine::Template prefab("Box", [](engine::GameObject& root) {
        root.addComponent<Marker>();
        root.transform()->setLocalPosition({1, 2, 0});
    });
    auto* parent = engine::GameObject::create("parent");
    parent->transform()->setPosition({10, 0, 0});
    // By default the template's position counts as local to the parent, so this copy stands at
    // world 11, 2, 0. With the extra true below, the world position is kept instead, which makes
    // the local x -9.
    Marker* m = GO::Create<Marker>(prefab, parent->transform());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->transform()->parent(), parent->transform());
    EXPECT_EQ(m->transform()->localPosition(), (engine::Vec3{1, 2, 0}));
    auto* kept = GO::Create(prefab, parent->transform(), true);
    EXPECT_EQ(kept->transform()->position(), (engine::Vec3{1, 2, 0}));
    // A position given by the caller replaces the one stored in the template.
    auto* placed = Vantel::ExtensionsGameObject::Create(prefab, engine::Vec3{5, 5, 0}, engine::Quat::identity());
    EXPECT_EQ(placed->transform()->position(), (engine::Vec3{5, 5, 0}));
    EXPECT_EQ(placed->name(), "Box(Clone)");
}

TEST_F(ExtensionsObjects, RemoveComponentAndLayers) {
    auto* go = engine::GameObject::create("a");
    go->addComponent<Marker>();
    auto* child = engine::GameObject::create("b");
    child->transform()->setParent(go->transform());
    auto* hidden = engine::GameObject::create("c");
    hidden->transform()->setParent(go->transform());
    hidden->setActive(false);
    GO::RemoveComponent<Marker>(*go);
    EXPECT_EQ(go->getComponent<Marker>(), nullptr);
    // Removing a component that is already gone does nothing.
    GO::RemoveComponent<Marker>(*go);
    GO::SetLayerRecursively(*go, 5);
    EXPECT_EQ(go->layer(), 5);
    EXPECT_EQ(child->layer(), 5);
    // The layer change skips inactive children, so this one stays on layer 0.
    EXPECT_EQ(hidden->layer(), 0);
}

TEST_F(ExtensionsObjects, RendererBoundsOfAChildOnlyDoNotIncludeTheOrigin) {
    auto* root = engine::GameObject::create("root");
    auto* child = engine::GameObject::create("child");
    child->transform()->setParent(root->transform());
    boxAt(child, {5, 5, 0});
    engine::Bounds b = GO::GetRendererBounds(*root);
    // Growing from an empty box at the origin would give a centre x of 2.75 and a width of 5.5, so
    // the bounds must start from the first renderer found.
    EXPECT_EQ(b.center, (engine::Vec3{5, 5, 0}));
    EXPECT_NEAR(b.size().x, 1, 1e-5);
    EXPECT_NEAR(b.size().y, 2, 1e-5);
}

TEST_F(ExtensionsObjects, RendererBoundsJoinActiveRenderersAndIgnoreInactiveOnes) {
    auto* root = engine::GameObject::create("root");
    boxAt(root, {0, 0, 0});
    auto* far = engine::GameObject::create("far");
    far->transform()->setParent(root->transform());
    boxAt(far, {10, 0, 0});
    auto* off = engine::GameObject::create("off");
    off->transform()->setParent(root->transform());
    boxAt(off, {-50, 0, 0});
    off->setActive(false);
    engine::Bounds b = GO::GetRendererBounds(*root);
    // The boxes reach from -0.5 to 0.5 and from 9.5 to 10.5. Including the inactive one would move
    // the minimum to -50.5.
    EXPECT_NEAR(b.min().x, -0.5f, 1e-5);
    EXPECT_NEAR(b.max().x, 10.5f, 1e-5);
    // With no renderer at all the result is a default Bounds, not an error.
    EXPECT_EQ(GO::GetRendererBounds(*engine::GameObject::create("empty")), engine::Bounds{});
}

TEST_F(ExtensionsObjects, SpriteSizesScalesAndUVs) {
    auto tex = std::make_shared<engine::Texture>("t", 400, 200);
    // The sprite covers 200 by 100 pixels of a 400 by 200 texture, at 100 pixels per unit, so it
    // measures 2 by 1 units.
    auto sprite = engine::Sprite::create(tex, {100, 50, 200, 100}, {0.25f, 0.5f}, 100);
    EXPECT_FLOAT_EQ(S::GetWidth(*sprite), 2);
    EXPECT_FLOAT_EQ(S::GetHeight(*sprite), 1);
    // Filling 4 by 3 units takes factors 4 / 2 = 2 and 3 / 1 = 3. With the last argument true the
    // larger factor is used on both axes, so the sprite covers the area and keeps its shape.
    EXPECT_EQ(S::GetScale(*sprite, {4, 3}, false), (engine::Vec3{2, 3, 1}));
    EXPECT_EQ(S::GetScale(*sprite, 4, 3, true), (engine::Vec3{3, 3, 1}));
    // Gives the height that keeps the proportions at width 4, namely 4 * 1 / 2 = 2; the next line
    // does the reverse for height 2.
    EXPECT_FLOAT_EQ(S::GetFixedHeight(*sprite, 4), 2);
    EXPECT_FLOAT_EQ(S::GetFixedWidth(*sprite, 2), 4);

    // The start values lie outside the expected results, so outputs that were never written would
    // show.
    engine::Vec2 uv0{9, 9}, uvSize{9, 9};
    S::GetUVs(sprite.get(), uv0, uvSize);
    // The origin is 100 / 400 and 50 / 200, and the size is 200 / 400 and 100 / 200.
    EXPECT_EQ(uv0, (engine::Vec2{0.25f, 0.25f}));
    EXPECT_EQ(uvSize, (engine::Vec2{0.5f, 0.5f}));
    float l, t, r, b;
    // The horizontal flip swaps left and right only; bottom and top stay at 0.25 and 0.75.
    S::GetUVs(sprite.get(), l, t, r, b, true, false);
    EXPECT_FLOAT_EQ(l, 0.75f);
    EXPECT_FLOAT_EQ(r, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(t, 0.75f);
    engine::Vec2 c0, c1, c2, c3;
    S::GetUVs(sprite.get(), c0, c1, c2, c3);
    // The second corner is the top left and the third is the bottom right.
    EXPECT_EQ(c1, (engine::Vec2{0.25f, 0.75f}));
    EXPECT_EQ(c2, (engine::Vec2{0.75f, 0.25f}));

    engine::Vec2 keep0{7, 7}, keepSize{8, 8};
    // A null sprite leaves the caller's value as it was. A sprite without a texture, below, does
    // write zeros: the four values still held a sum of 2 from the earlier call.
    S::GetUVs(nullptr, keep0, keepSize);
    EXPECT_EQ(keep0, (engine::Vec2{7, 7}));
    auto bare = engine::Sprite::create(nullptr, {0, 0, 10, 10});
    S::GetUVs(bare.get(), l, t, r, b, false, false);
    EXPECT_EQ(l + t + r + b, 0.0f);

    engine::Vec2 pivot = S::NormalizedPivot(*sprite);
    EXPECT_NEAR(pivot.x, 0.25f, 1e-6);
    EXPECT_NEAR(pivot.y, 0.5f, 1e-6);
    float ql = -1, qt = 0.5f, qr = 1, qb = -0.5f;
    // The quad is 2 wide and the pivot sits 0.25 left of the middle, so both sides move right by
    // 0.25 * 2 = 0.5. The vertical pivot is central, so the top stays.
    S::FixPosByPivot(*sprite, ql, qt, qr, qb, false, false);
    EXPECT_FLOAT_EQ(ql, -0.5f);
    EXPECT_FLOAT_EQ(qr, 1.5f);
    EXPECT_FLOAT_EQ(qt, 0.5f);
}

TEST_F(ExtensionsObjects, AnimatorClipLength) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"Idle", {"idle", 1.5f, true}}, {"Walk", {"walk", 0.8f, true}}};
    auto* a = engine::GameObject::create("a")->addComponent<engine::Animator>();
    // The lookup goes by clip name, not state name. Without a controller, or for an unknown clip,
    // the length is 0, so callers cannot tell those two cases apart.
    EXPECT_EQ(Korbit::ExtensionsAnimator::GetLength(*a, "walk"), 0.0f);
    a->setController(controller);
    EXPECT_FLOAT_EQ(Korbit::ExtensionsAnimator::GetLength(*a, "walk"), 0.8f);
    EXPECT_EQ(Korbit::ExtensionsAnimator::GetLength(*a, "run"), 0.0f);
}

// Body position, blast radius, upward shift and expected velocity for a blast of force 10 at the
// origin.
struct ExplosionCase {
    engine::Vec2 body;
    float radius;
    float upwards;
    engine::Vec2 impulse;
};
class ExplosionForce : public testing_support::EngineTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionForce, PushesAwayAndFadesWithDistance) {
    auto* go = engine::GameObject::create("body");
    go->transform()->setPosition(GetParam().body);
    auto* rb = go->addComponent<engine::Rigidbody2D>();
    // Without gravity, the velocity read straight after the call comes from the blast alone.
    rb->setGravityScale(0);
    Korbit::ExtensionsRigidbody2D::AddExplosionForce(*rb, 10, {0, 0}, GetParam().radius, GetParam().upwards,
                                                     engine::ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, GetParam().impulse.x, 1e-4);
    EXPECT_NEAR(rb->velocity().y, GetParam().impulse.y, 1e-4);
    EXPECT_FALSE(std::isnan(rb->velocity().x));
}

// Force fades linearly: at distance 2 of 4 it is 10 * (1 - 0.5) = 5. Beyond the radius, or with
// radius 0, it is zero and never a pull. The upward shift changes only the direction: {2, -2}
// raised by 2 points along x, while the fade uses the real distance 2.83 and gives 2.93. A body at
// the centre has no direction, so it stays still unless the shift supplies one.
INSTANTIATE_TEST_SUITE_P(Table, ExplosionForce,
                         ::testing::Values(ExplosionCase{{2, 0}, 4, 0, {5, 0}}, ExplosionCase{{-1, 0}, 4, 0, {-7.5f, 0}},
                                           ExplosionCase{{0, 8}, 4, 0, {0, 0}}, ExplosionCase{{0, 0}, 4, 0, {0, 0}},
                                           ExplosionCase{{2, 0}, 0, 0, {0, 0}},
                                           ExplosionCase{{2, -2}, 4, 2, {2.9289322f, 0}},
                                           ExplosionCase{{0, 0}, 4, 1, {0, 10}}));

