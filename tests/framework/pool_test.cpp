/*
 * Tests object pooling at two levels: the generic ObjectPool with plain ints, and the prefab pools
 * that hand out copies of a template. A prefab copy is activated by Get and deactivated by
 * Release, and goes back under the template or config it was requested with. The fixture registers
 * two scenes and the start hooks before booting, so tests can check what a scene change does to
 * idle and active copies. Korbit and Vantel each keep their own pools and hub.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Korbit/Runtime/Core/StartHooks.h"
#include "Korbit/Runtime/Pool/PoolPrefabGlobal.h"
#include "Korbit/Runtime/Pool/PoolPrefabItem.h"
#include "Vantel/Runtime/Core/StartHooks.h"
#include "Vantel/Runtime/Pool/PoolPrefabGlobal.h"
#include "engine/core/object_pool.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Handle;

TEST(ObjectPool, ReusesReleasedItemsAndKeepsCounts) {
    int made = 0, discarded = 0;
    // The callbacks make an item and discard one; the two between them are left out. The flag
    // turns on the double release check, and the final 2 is the most idle items kept.
    engine::ObjectPool<int> pool({[&] { return ++made; }, nullptr, nullptr, [&](int&) { ++discarded; }}, true, 4, 2);
    int a = pool.get(), b = pool.get(), c = pool.get();
    EXPECT_EQ(pool.countAll(), 3);
    EXPECT_EQ(pool.countActive(), 3);
    pool.release(a);
    pool.release(b);
    pool.release(c);  // past the two kept: discarded
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.countAll(), 2);
    // The item released last comes back first, so b is returned and a stays idle. Releasing a
    // again is therefore an error.
    EXPECT_EQ(pool.get(), b);
    EXPECT_THROW(pool.release(a), engine::PoolReleaseError);
    pool.clear();
    // Clearing discards only the idle a. Item b is still out, so it remains counted as active.
    EXPECT_EQ(discarded, 2);
    EXPECT_EQ(pool.countInactive(), 0);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(made, 3);
}

TEST(ObjectPool, WithoutTheCheckADoubleReleaseIsKeptTwice) {
    engine::ObjectPool<int> pool({[] { return 7; }, nullptr, nullptr, nullptr}, false);
    int a = pool.get();
    pool.release(a);
    EXPECT_NO_THROW(pool.release(a));
    // One item now fills two idle places, so two later calls to get would hand out the same item.
    EXPECT_EQ(pool.countInactive(), 2);
}

namespace {
// Counts activations, which shows how often a copy was handed out.
struct Coin : engine::Component {
    int enables = 0;
    void onEnable() override { ++enables; }
};
}  // namespace

class PoolTest : public testing_support::EngineTest {
protected:
    PoolTest() {
        engine().scenes().add("A", [] { GameObject::create("a-root"); });
        engine().scenes().add("B", [] { GameObject::create("b-root"); });
        // Hooks have to be registered before boot, which is when they run and make the hubs.
        Korbit::RegisterStartHooks(engine());
        Vantel::RegisterStartHooks(engine());
        engine().boot();
    }
    // Two frames pass after the request, so callers look at the new scene once the change is done.
    void loadScene(const char* name) {
        engine().scenes().loadScene(name);
        step();
        step();
    }
    std::shared_ptr<engine::Template> coin = std::make_shared<engine::Template>("Coin", [](GameObject& root) {
        root.addComponent<Coin>();
    });
    // The config below is built from this template, yet copies need that config. The lambda
    // therefore captures the fixture and reads the config only when a copy is made, by which time
    // it is set. Holding a plain pointer also avoids a cycle of shared owners.
    std::shared_ptr<engine::Template> persistentCoin =
        std::make_shared<engine::Template>("PersistentCoin", [this](GameObject& root) {
            root.addComponent<Coin>();
            root.addComponent<Korbit::PoolPrefabItem>()->_config = persistentConfig;
        });
    // Must stay declared after persistentCoin, because members are initialised in order of
    // declaration and this one reads it. It marks the pool as persistent with two copies made
    // ahead.
    std::shared_ptr<const Korbit::PoolPrefabConfig> persistentConfig =
        std::make_shared<Korbit::PoolPrefabConfig>(persistentCoin, true, 2);
};

TEST_F(PoolTest, StartRoutinesMakeTheHubOfEachBuild) {
    EXPECT_TRUE(Korbit::MonoCallback::hasInstance());
    EXPECT_TRUE(Vantel::MonoCallback::hasInstance());
    EXPECT_EQ(Korbit::MonoCallback::instance()->gameObject()->name(), "Korbit.MonoCallback");
    EXPECT_EQ(Vantel::MonoCallback::instance()->gameObject()->name(), "Vantel.MonoCallback");
}

TEST_F(PoolTest, SpawnAtStartPrewarmsInactiveCopies) {
    auto config = std::make_shared<Korbit::PoolPrefabConfig>(coin, false, 3, 5, 8);
    Korbit::PoolPrefab pool(config);
    EXPECT_EQ(pool.countInactive(), 3);
    EXPECT_EQ(pool.countAll(), 3);
    EXPECT_EQ(pool.maxSize(), 8);
    EXPECT_EQ(pool.Config(), config);
    // Searching with true includes inactive objects and finds the three copies; searching with
    // false finds none, so they were never left active.
    EXPECT_EQ(engine::findObjectsOfType<Coin>(true).size(), 3u);
    EXPECT_TRUE(engine::findObjectsOfType<Coin>(false).empty());
}

TEST_F(PoolTest, GetActivatesReleaseDeactivatesAndCopiesAreReused) {
    GameObject* first = Korbit::PoolPrefabGlobal::Get(coin);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->name(), "Coin(Clone)");
    Korbit::PoolPrefabGlobal::Release(coin, first);
    EXPECT_FALSE(first->activeSelf());
    GameObject* again = Korbit::PoolPrefabGlobal::Get(coin);
    EXPECT_EQ(again, first);
    // One activation for each of the two Get calls, on the same copy.
    EXPECT_EQ(again->getComponent<Coin>()->enables, 2);
    EXPECT_EQ(Korbit::PoolPrefabGlobal::GetPool(coin).countAll(), 1);
    // The pool was requested by template alone, so it has no config.
    EXPECT_FALSE(Korbit::PoolPrefabGlobal::GetPool(coin).Config());
}

TEST_F(PoolTest, ADoubleReleaseIsDetected) {
    GameObject* copy = Korbit::PoolPrefabGlobal::Get(coin);
    Korbit::PoolPrefabGlobal::Release(coin, copy);
    EXPECT_THROW(Korbit::PoolPrefabGlobal::Release(coin, copy), engine::PoolReleaseError);
    EXPECT_EQ(Korbit::PoolPrefabGlobal::GetPool(coin).countInactive(), 1);
}

TEST_F(PoolTest, ACopyBeyondTheMostKeptIsDestroyed) {
    auto config = std::make_shared<Korbit::PoolPrefabConfig>(coin, false, 0, 1, 1);
    GameObject* a = Korbit::PoolPrefabGlobal::Get(config);
    // A handle is used because it turns false once its object is destroyed, where a raw pointer
    // would dangle.
    Handle<GameObject> b = Korbit::PoolPrefabGlobal::Get(config);
    Korbit::PoolPrefabGlobal::Release(config, a);
    Korbit::PoolPrefabGlobal::Release(config, b.get());
    EXPECT_FALSE(b);
    step();
    EXPECT_EQ(engine::findObjectsOfType<Coin>(true).size(), 1u);
}

TEST_F(PoolTest, TheFirstRequestDecidesHowAPoolIsBuilt) {
    auto config = std::make_shared<Korbit::PoolPrefabConfig>(coin, false, 2);
    Korbit::PoolPrefab& bare = Korbit::PoolPrefabGlobal::GetPool(coin);
    // Pools are looked up by template, so asking with a config finds the one already made. Its
    // request for two copies ahead comes too late, and the idle count stays 0.
    EXPECT_EQ(&Korbit::PoolPrefabGlobal::GetPool(config), &bare);
    EXPECT_EQ(bare.countInactive(), 0);
    std::shared_ptr<const Korbit::PoolPrefabConfig> configs[] = {config, persistentConfig};
    // The pool for the persistent template does not exist yet, so here its config takes effect and
    // two copies are made.
    Korbit::PoolPrefabGlobal::Construct(configs);
    EXPECT_EQ(Korbit::PoolPrefabGlobal::GetPool(persistentCoin).Config(), persistentConfig);
    EXPECT_EQ(Korbit::PoolPrefabGlobal::GetPool(persistentCoin).countInactive(), 2);
}

TEST_F(PoolTest, EachBuildHasItsOwnPools) {
    GameObject* k = Korbit::PoolPrefabGlobal::Get(coin);
    Korbit::PoolPrefabGlobal::Release(coin, k);
    GameObject* v = Vantel::PoolPrefabGlobal::Get(coin);
    // The idle Korbit copy is not offered to Vantel, although both use the same template.
    EXPECT_NE(v, k);
    EXPECT_FALSE(Vantel::PoolPrefabGlobal::GetPool(coin).config());
}

TEST_F(PoolTest, AfterASceneChangeAPlainPoolMakesFreshCopies) {
    Handle<GameObject> used = Korbit::PoolPrefabGlobal::Get(coin);
    Handle<GameObject> idle = Korbit::PoolPrefabGlobal::Get(coin);
    Korbit::PoolPrefabGlobal::Release(coin, idle.get());
    loadScene("B");
    EXPECT_FALSE(used);
    EXPECT_FALSE(idle);
    // The idle copy died with its scene, so the pool must forget it; otherwise the next Get could
    // return a destroyed object.
    EXPECT_EQ(Korbit::PoolPrefabGlobal::GetPool(coin).countInactive(), 0);
    GameObject* fresh = Korbit::PoolPrefabGlobal::Get(coin);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->scene().name, "B");
}

TEST_F(PoolTest, PersistentCopiesInUseGoBackToThePoolAtASceneChange) {
    Korbit::PoolPrefab& pool = Korbit::PoolPrefabGlobal::GetPool(persistentConfig);
    ASSERT_EQ(pool.countInactive(), 2);
    Handle<GameObject> a = Korbit::PoolPrefabGlobal::Get(persistentConfig);
    Handle<GameObject> b = Korbit::PoolPrefabGlobal::Get(persistentConfig);
    // Only two copies were made ahead, so this third Get has to create one.
    Handle<GameObject> c = Korbit::PoolPrefabGlobal::Get(persistentConfig);
    step();  // the copies start and listen to the hub
    EXPECT_EQ(pool.countInactive(), 0);
    loadScene("B");
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    // All three are idle again without a Release call, including the one created on demand.
    EXPECT_EQ(pool.countInactive(), 3);
    EXPECT_EQ(pool.countAll(), 3);
    // Idle copies come back last in, first out, so getting c shows it was the last to return.
    EXPECT_EQ(Korbit::PoolPrefabGlobal::Get(persistentConfig), c.get());
}
