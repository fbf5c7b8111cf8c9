// Leaving the decoration scene (save, leave, leave anyway), the option panel's clear and rotate,
// and a stored "Open Room" outside the house.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "decor_fixture.h"
#include "_Scripts/DecorGameplay/DecorCanvas.h"
#include "_Scripts/DecorGameplay/ObjectCanvas.h"
#include "_Scripts/System/SceneLoading.h"
#include "_Scripts/UI/LoadingUI.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace decor_test {
namespace {

using engine::Prefs;

// The static helpers go through the scene's singletons, so a test has to open the scene before it
// uses them.
class SceneExitTest : public DecorTest {
protected:
    // A stand-in home scene, so the curtain's load has somewhere to go.
    void openWithHome() {
        // Registered before the scene opens, so the exit can load it by name and activeScene() can
        // report it.
        engine().scenes().add("MainScene", [] { engine::GameObject::create("Home"); });
        openScene();
        // The curtain has lifted by now.
        runFor(1.0f);
    }
    static DecorCanvas& shop() { return *DecorCanvas::instance(); }
    static std::string activeScene() { return engine::Engine::current().scenes().activeScene().name; }
    // A missing curtain, or one without its loading panel, reads as not lowering, so the helper
    // can be asked at any point of an exit.
    static bool lowering() {
        Zet::SceneLoading* loading = Zet::SceneLoading::instance();
        return loading && loading->loading && loading->loading->isLowering();
    }
    // Finds a button of the notice by its object name and gives null when none matches. The
    // callers use the result unchecked, so the names must match the scene's.
    static engine::Button* noticeButton(const char* name) {
        for (auto* b : shop().saveNotice->getComponentsInChildren<engine::Button>(true))
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    static ObjectCanvas& panelOf(Props& p) { return *p.canvas->getComponent<ObjectCanvas>(); }
};

struct ExitCase {
    const char* name;
    bool unsaved;  // a prop spawned and not saved
    // A plain function pointer, so the table can name save or leave directly. Neither takes
    // arguments; both reach the scene through singletons.
    void (*leave)();
    bool curtain;
    bool notice;
    // The scene 3.6 s after the action (the curtain takes 2.4 to 3.5 s).
    const char* after;
};

// GoogleTest calls this to print the parameter, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

void save() { EventManager::instance()->Save(); }
void leave() { DecorCanvas::instance()->SaveNotice(); }

class ExitPaths : public SceneExitTest, public ::testing::WithParamInterface<ExitCase> {};

// The curtain and the notice are checked straight after the action, before another frame runs. The
// scene is then checked on both sides of the curtain's time: at 2.3 s it must not have changed
// yet, and at 2.3 + 1.3 = 3.6 s the change must be over.
TEST_P(ExitPaths, LowerTheCurtainOrAskFirst) {
    const ExitCase& c = GetParam();
    openWithHome();
    if (c.unsaved) spawn(PropClass::Chair, 0);
    c.leave();
    EXPECT_EQ(lowering(), c.curtain);
    EXPECT_EQ(shop().saveNotice->activeSelf(), c.notice);
    runFor(2.3f);
    EXPECT_EQ(activeScene(), "DecorScene");
    runFor(1.3f);
    EXPECT_EQ(activeScene(), c.after);
}

// Saving lowers the curtain with or without changes; leaving does so only when nothing is unsaved,
// and otherwise shows the notice and stays. The lambda makes the case name the last part of the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Decor, ExitPaths,
    ::testing::Values(ExitCase{"SaveWithChanges", true, save, true, false, "MainScene"},
                      ExitCase{"SaveWithNothingNew", false, save, true, false, "MainScene"},
                      ExitCase{"LeaveWithNothingUnsaved", false, leave, true, false, "MainScene"},
                      ExitCase{"LeaveWithChanges", true, leave, false, true, "DecorScene"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneExitTest, TheNoticeStaysOrLeavesAtOnceWithoutTheCurtain) {
    openWithHome();
    spawn(PropClass::Chair, 0);
    leave();
    noticeButton("Stay")->onClick.raise();
    EXPECT_FALSE(shop().saveNotice->activeSelf());
    // Longer than the slowest curtain (3.5 s), so a load started by mistake would show up here.
    runFor(4.0f);
    EXPECT_EQ(activeScene(), "DecorScene");

    leave();
    noticeButton("Leave")->onClick.raise();
    EXPECT_FALSE(lowering());
    // One tick is enough for the change of scene, where the curtain would take over two seconds.
    tick();
    EXPECT_EQ(activeScene(), "MainScene");
}

TEST_F(SceneExitTest, TheOptionPanelRotatesThroughEverySideAndClearsOnlyTheEditedProp) {
    openScene();
    // Counted before either spawn. The bed is not cleared by hand, so the equal count at the end
    // also means that it is not left in the list.
    const std::size_t before = manager().listObjects.size();
    Props* bed = spawn(PropClass::Bed, 0);
    ASSERT_EQ(bed->rotateType, Zet::PropsRotate::FourSide);
    ASSERT_EQ(bed->renderers.size(), 2u);
    // The view is side / 2 and odd sides are mirrored: side 3 shows renderer 1 with an x scale of
    // -1.
    struct Side {
        int side;
        std::size_t view;
        bool mirrored;
    };
    // Front, front mirrored, back, back mirrored, and round to the front.
    const Side sides[] = {{1, 0, true}, {2, 1, false}, {3, 1, true}, {0, 0, false}};
    for (const Side& s : sides) {
        panelOf(*bed).rotate->onClick.raise();
        tick();
        EXPECT_EQ(bed->side, s.side);
        EXPECT_EQ(bed->sprite->sprite(), bed->renderers[s.view]) << s.side;
        EXPECT_EQ(bed->sprite->transform()->localScale().x, s.mirrored ? -1.0f : 1.0f) << s.side;
    }

    Props* dresser = spawn(PropClass::Cabinet, 0);
    ASSERT_EQ(dresser->rotateType, Zet::PropsRotate::TwoSide);
    // A two-sided prop has only the mirror to switch, so two clicks bring it back to side 0.
    for (int expected : {1, 0}) {
        panelOf(*dresser).rotate->onClick.raise();
        tick();
        EXPECT_EQ(dresser->side, expected);
        EXPECT_EQ(dresser->sprite->transform()->localScale().x, expected == 1 ? -1.0f : 1.0f);
    }

    // The handle is taken while the dresser lives and turns false once it is destroyed, which a
    // raw pointer could not tell.
    engine::Handle<engine::GameObject> cleared(dresser->gameObject());
    panelOf(*dresser).clear->onClick.raise();
    tick();
    EXPECT_FALSE(cleared);
    EXPECT_FALSE(manager().currentObject);
    // The seed's props stand as they were.
    EXPECT_EQ(manager().listObjects.size(), before);
    for (const auto& object : manager().listObjects) EXPECT_TRUE(object);
}

TEST_F(SceneExitTest, AStoredOpenRoomOutsideTheHouseIsClampedWithALog) {
    struct Case {
        int stored;
        int clamped;
    };
    for (const Case c : {Case{7, 3}, Case{-2, 0}}) {
        // The order matters: restart first, then store the value, then start the capture, and open
        // the scene last, so that the opening reads the value and its warning is caught.
        restart();
        Prefs::setInt("Open Room", c.stored);
        engine::Log::Capture log;
        openScene();
        // Rooms open from 0 up to the stored one, so the count is one more than the index: 7 is
        // clamped to 3 and opens four rooms, -2 is clamped to 0 and opens one.
        int active = 0;
        for (int i = 0; i < 4; ++i) active += room(i).gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, c.clamped + 1) << c.stored;
        // The clamped value is also written back to the preferences.
        EXPECT_EQ(Prefs::getInt("Open Room"), c.clamped) << c.stored;
        EXPECT_EQ(log.count(engine::LogLevel::Warning, "\"Open Room\" " + std::to_string(c.stored) + " is outside 0 to 3"), 1);
    }
}

}  // namespace
}  // namespace decor_test
