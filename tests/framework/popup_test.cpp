/*
 * Runs the Korbit and Vantel popup systems frame by frame and checks what a popup does from its
 * creation to its closing. Each popup is built from an in-memory template, passed to a manager's
 * Create, and then watched through its events, its active flag, the manager's stack and its place
 * among its siblings. The fixture's scene holds one canvas, which the managers use as root when no
 * other is set. Opening and closing take engine time, so a test steps past the opening before it
 * expects Close to work.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Korbit/Runtime/Utilities/Popup/Popup.h"
#include "Korbit/Runtime/Utilities/Popup/PopupRootSetter.h"
#include "Vantel/Runtime/Utilities/Popup/Popup.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Handle;

namespace {
constexpr float kDt = 0.01f;

// Builds a template whose root carries a popup of type P. `deactivate` decides what a finished
// close leaves behind: true keeps the object, switched off and ready to be reopened, and false
// destroys it. The lambda copies its captures, so the template stays usable after this function
// returns.
template <class P>
std::shared_ptr<engine::Template> popupTemplate(std::string name, float open, float close, bool deactivate,
                                                std::function<void(P&)> extra = nullptr) {
    return std::make_shared<engine::Template>(std::move(name), [=](GameObject& root) {
        root.addComponent<engine::RectTransform>();
        root.addComponent<engine::CanvasGroup>();
        auto* p = root.addComponent<P>();
        p->setOpenDuration(open);
        p->setCloseDuration(close);
        p->setDeactiveOnClosed(deactivate);
        if (extra) extra(*p);
    });
}
}  // namespace

class PopupTest : public testing_support::EngineTest {
protected:
    PopupTest() {
        engine().scenes().add("UI", [] {
            auto* canvas = GameObject::create("Canvas");
            canvas->addComponent<engine::RectTransform>();
            canvas->addComponent<engine::Canvas>();
        });
        engine().boot();
        step(kDt);
    }
    // The popups' close events write into `events`: end the run while it still exists.
    ~PopupTest() override { engine_.reset(); }
    // The key is held over one frame so that the update inside step() sees it down; the release is
    // left for a later step.
    void pressBack() {
        engine::InputInjector::keyDown(engine::KeyCode::Escape);
        step(kDt);
        engine::InputInjector::keyUp(engine::KeyCode::Escape);
    }
    // Steps until the predicate holds; answers the seconds it took (or -1 after 5 s).
    template <class F>
    float timeUntil(F done) {
        // The predicate is tested before the first step, so a condition that already holds gives
        // 0. The -1 of a run that gave up fails the EXPECT_NEAR checks made on the result.
        float t = 0;
        while (!done()) {
            if (t > 5) return -1;
            step(kDt);
            t += kDt;
        }
        return t;
    }
    // Handlers hear only what is raised after they are added. A popup fresh from Create has
    // already raised openStart, so the log of its first opening begins with openEnd.
    void record(Korbit::Popup* p) {
        p->onOpenStart().add([this] { events.push_back("openStart"); });
        p->onOpenEnd().add([this] { events.push_back("openEnd"); });
        p->onCloseStart().add([this] { events.push_back("closeStart"); });
        p->onCloseEnd().add([this] { events.push_back("closeEnd"); });
    }
    std::vector<std::string> events;
};

TEST_F(PopupTest, CreateGoesUnderTheFirstCanvasAndOnTop) {
    // A sibling that is there first gives the popup something to be placed above; without it, the
    // last index would be the only one.
    auto* other = GameObject::create("Other");
    other->transform()->setParent(Korbit::PopupManager::root());
    Korbit::Popup* p = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("Shop", 0.2f, 0.2f, false));
    EXPECT_EQ(Korbit::PopupManager::root()->gameObject()->name(), "Canvas");
    EXPECT_EQ(p->transform()->parent(), Korbit::PopupManager::root());
    EXPECT_EQ(p->transform()->getSiblingIndex(), Korbit::PopupManager::root()->childCount() - 1);
    EXPECT_EQ(Korbit::PopupManager::stack(), std::vector<Korbit::Popup*>{p});
}

TEST_F(PopupTest, CreateChecksTheTemplateBeforeCopying) {
    engine::Template plain("Plain", [](GameObject& root) { root.addComponent<engine::RectTransform>(); });
    std::size_t before = Korbit::PopupManager::root()->childCount();
    EXPECT_THROW(Korbit::PopupManager::Create(plain), std::invalid_argument);
    step(kDt);
    EXPECT_EQ(Korbit::PopupManager::root()->childCount(), before);
}

TEST_F(PopupTest, AnEmptyAnimationListOpensAndClosesInItsDurations) {
    Korbit::Popup* p = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("P", 0.2f, 0.4f, true));
    record(p);  // the opening started inside Create
    EXPECT_TRUE(p->isOpening());
    float opened = timeUntil([&] { return events.size() == 1; });
    EXPECT_NEAR(opened, 0.2f, 0.021f);
    EXPECT_EQ(events.back(), "openEnd");
    EXPECT_TRUE(p->canvasGroup()->interactable());

    p->Close();
    EXPECT_EQ(events.back(), "closeStart");
    EXPECT_FALSE(p->canvasGroup()->interactable());
    float closed = timeUntil([&] { return !p->gameObject()->activeSelf(); });
    EXPECT_NEAR(closed, 0.4f, 0.021f);
    EXPECT_EQ(events, (std::vector<std::string>{"openEnd", "closeStart", "closeEnd"}));
    EXPECT_TRUE(Korbit::PopupManager::stack().empty());
}

TEST_F(PopupTest, ReopenedAfterAnUnequalCloseItOpensAtItsOwnSpeed) {
    Korbit::Popup* p = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("P", 0.2f, 0.4f, true));
    record(p);
    timeUntil([&] { return events.size() == 1; });
    p->Close();
    timeUntil([&] { return !p->gameObject()->activeSelf(); });
    // The handlers stay attached, so this opening logs both openStart and openEnd, and the wait
    // below is for two events.
    events.clear();
    p->gameObject()->setActive(true);
    float opened = timeUntil([&] { return events.size() == 2; });
    // The popup's own 0.2 s is expected, although the last animation it played was the 0.4 s
    // close.
    EXPECT_NEAR(opened, 0.2f, 0.021f);
    EXPECT_EQ(Korbit::PopupManager::stack(), std::vector<Korbit::Popup*>{p});
}

TEST_F(PopupTest, CloseDuringTheAnimationIsIgnored) {
    Korbit::Popup* p = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("P", 0.2f, 0.2f, true));
    record(p);
    step(kDt);
    p->Close();
    EXPECT_TRUE(events.empty());
    timeUntil([&] { return events.size() == 1; });
    // Longer than the rest of the opening and a 0.2 s close together, so a popup that is still
    // active shows that the early request was dropped, not queued.
    seconds(0.5f, kDt);
    EXPECT_TRUE(p->gameObject()->activeSelf());
}

TEST_F(PopupTest, CloseForcedClosesALockedPopupAndWaitsForTheOpening) {
    Korbit::Popup* p = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("P", 0.2f, 0.2f, false));
    // Closing destroys this popup, which would leave p dangling; the handle turns false instead.
    Handle<Korbit::Popup> h = p;
    p->setIsLocked(true);
    record(p);
    step(kDt);
    p->CloseForced();
    float gone = timeUntil([&] { return !h; });
    // About 0.19 s are left of the opening and the close takes 0.2 s: the forced close waits for
    // openEnd and does not cut the opening short.
    EXPECT_NEAR(gone, 0.4f, 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"openEnd", "closeStart", "closeEnd"}));
}

TEST_F(PopupTest, LockedPopupsIgnoreCloseAndTheBackKey) {
    Korbit::Popup* p = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("P", 0.1f, 0.1f, true));
    p->setIsLocked(true);
    // Lets the 0.1 s opening finish, so that the lock and not a running animation is what stops
    // Close and the key.
    seconds(0.3f, kDt);
    p->Close();
    pressBack();
    seconds(0.3f, kDt);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    p->setIsLocked(false);
    p->Close();
    seconds(0.3f, kDt);
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(PopupTest, TheBackKeyClosesOnlyTheTopThenTheNext) {
    Korbit::Popup* a = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("A", 0.1f, 0.1f, true));
    Korbit::Popup* b = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("B", 0.1f, 0.1f, true));
    // Creating b disables the popup component of a, though a's object stays active. The component
    // is enabled again once b has left the stack.
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    seconds(0.2f, kDt);
    pressBack();
    seconds(0.2f, kDt);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(a->isEnabled());
    pressBack();
    seconds(0.2f, kDt);
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(PopupTest, OneBackPressClosesTheTopOfEachBuild) {
    // Each namespace has its own popup type, manager and stack, so neither popup covers the other
    // and both are on top when the key goes down.
    auto kt = popupTemplate<Korbit::Popup>("K", 0.1f, 0.1f, true);
    auto vt = popupTemplate<Vantel::Popup>("V", 0.1f, 0.1f, true);
    Korbit::Popup* k = Korbit::PopupManager::Create(*kt);
    Vantel::Popup* v = Vantel::PopupManager::Create(*vt);
    EXPECT_EQ(Korbit::PopupManager::stack().size(), 1u);
    EXPECT_EQ(Vantel::PopupManager::stack().size(), 1u);
    seconds(0.2f, kDt);
    pressBack();
    seconds(0.2f, kDt);
    EXPECT_FALSE(k->gameObject()->activeSelf());
    EXPECT_FALSE(v->gameObject()->activeSelf());
}

TEST_F(PopupTest, PopOfAPopupBelowTheTopRaisesNoEvent) {
    Korbit::Popup* a = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("A", 0.1f, 0.1f, true));
    Korbit::Popup* b = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("B", 0.1f, 0.1f, true));
    int closedEvents = 0;
    Korbit::PopupManager::eventPopupClosed().add([&](Korbit::Popup*) { ++closedEvents; });
    // With b above it, a leaves the stack without eventPopupClosed, and b stays the enabled top.
    // Only the removal of b, the top itself, raises the event.
    a->gameObject()->setActive(false);
    EXPECT_EQ(closedEvents, 0);
    EXPECT_EQ(Korbit::PopupManager::stack(), std::vector<Korbit::Popup*>{b});
    EXPECT_TRUE(b->isEnabled());
    b->gameObject()->setActive(false);
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(PopupTest, ABackdropSitsBelowThePopupAndClosesItOnClick) {
    // The test and the popup made from the template share this one animation object, which is how
    // the test gets at the backdrop.
    auto bg = std::make_shared<Korbit::PopupAnimationBackground>();
    auto tmpl = popupTemplate<Korbit::Popup>("Dialog", 0.2f, 0.2f, true, [bg](Korbit::Popup& p) { p.animations().push_back(bg); });
    Korbit::Popup* p = Korbit::PopupManager::Create(*tmpl);
    GameObject* backdrop = bg->backdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->name(), "Dialog(Clone) Background");
    EXPECT_EQ(backdrop->transform()->parent(), p->transform()->parent());
    EXPECT_EQ(backdrop->transform()->getSiblingIndex() + 1, p->transform()->getSiblingIndex());
    auto* image = backdrop->getComponent<engine::Image>();
    step(kDt);
    // The alpha rises with the opening: still under 0.5 after the first frame, and at 0.5 once the
    // 0.2 s are over.
    EXPECT_LT(image->color().a, 0.5f);
    seconds(0.3f, kDt);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4);

    p->setIsLocked(true);
    engine::PointerEventData click;
    backdrop->getComponent<engine::Button>()->onPointerClick(click);
    seconds(0.3f, kDt);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    p->setIsLocked(false);
    backdrop->getComponent<engine::Button>()->onPointerClick(click);
    seconds(0.3f, kDt);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());

    // Reopening brings the existing backdrop back, so repeated openings do not pile up new ones.
    p->gameObject()->setActive(true);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_EQ(bg->backdrop(), backdrop);
}

TEST_F(PopupTest, ADestroyedPopupTakesItsBackdropAlong) {
    auto bg = std::make_shared<Korbit::PopupAnimationBackground>();
    auto tmpl = popupTemplate<Korbit::Popup>("Gone", 0.1f, 0.1f, false, [bg](Korbit::Popup& p) { p.animations().push_back(bg); });
    Handle<Korbit::Popup> p = Korbit::PopupManager::Create(*tmpl);
    // The backdrop is a sibling of the popup and not its child, so it does not go just because the
    // popup's object is destroyed; it has to be removed as well.
    Handle<GameObject> backdrop = bg->backdrop();
    seconds(0.2f, kDt);
    p->Close();
    seconds(0.3f, kDt);
    EXPECT_FALSE(p);
    EXPECT_FALSE(backdrop);
}

TEST_F(PopupTest, PartsAreInsertedAtTheirStartAndLastAtLeastAHundredth) {
    auto late = std::make_shared<Korbit::PopupAnimationScale>();
    // The range is a fraction of the popup's duration: 0.5 to 1 of 0.4 s puts the scaling between
    // 0.2 s and 0.4 s.
    late->_durationRange = {0.5f, 1};
    auto tmpl = popupTemplate<Korbit::Popup>("S", 0.4f, 0.4f, true, [late](Korbit::Popup& p) { p.animations().push_back(late); });
    Korbit::Popup* p = Korbit::PopupManager::Create(*tmpl);
    EXPECT_NEAR(p->sequence().duration(), 0.4f, 1e-5);
    seconds(0.1f, kDt);
    EXPECT_NEAR(p->transform()->localScale().x, 1.0f, 1e-5) << "not started before 0.2 s";
    seconds(0.15f, kDt);
    EXPECT_LT(p->transform()->localScale().x, 1.2f);
    seconds(0.3f, kDt);
    EXPECT_NEAR(p->transform()->localScale().x, 1.0f, 1e-4);

    auto instant = std::make_shared<Korbit::PopupAnimationFade>();
    // A range of no length still gives a part of 0.01 s. Being the only part, it sets the length
    // of the whole sequence, whatever the popup's 0.4 s.
    instant->_durationRange = {0, 0};
    auto tmpl2 = popupTemplate<Korbit::Popup>("F", 0.4f, 0.4f, true, [instant](Korbit::Popup& q) { q.animations().push_back(instant); });
    Korbit::Popup* q = Korbit::PopupManager::Create(*tmpl2);
    EXPECT_NEAR(q->sequence().duration(), 0.01f, 1e-5);
}

TEST_F(PopupTest, RootSetterDecidesWhereNewPopupsGo) {
    auto* holder = GameObject::create("PopupRoot");
    holder->addComponent<engine::RectTransform>();
    holder->addComponent<Korbit::PopupRootSetter>();
    Korbit::Popup* p = Korbit::PopupManager::Create(*popupTemplate<Korbit::Popup>("P", 0.1f, 0.1f, true));
    EXPECT_EQ(p->transform()->parent(), holder->transform());
    engine::destroy(holder);
    step(kDt);
    EXPECT_EQ(Korbit::PopupManager::root()->gameObject()->name(), "Canvas");
}

TEST_F(PopupTest, OnlyTheKorbitRootSetterTakesTheRootAgainWhenEnabled) {
    auto* k = GameObject::create("KorbitRoot");
    k->addComponent<engine::RectTransform>();
    k->addComponent<Korbit::PopupRootSetter>();
    auto* v = GameObject::create("VantelRoot");
    v->addComponent<engine::RectTransform>();
    v->addComponent<Vantel::PopupRootSetter>();
    // Adding the setters has already set both roots. Clearing them means that a holder can be root
    // again only if its setter acts on being enabled.
    Korbit::PopupManager::SetRoot(nullptr);
    Vantel::PopupManager::SetRoot(nullptr);
    k->setActive(false);
    k->setActive(true);
    v->setActive(false);
    v->setActive(true);
    EXPECT_EQ(Korbit::PopupManager::root(), k->transform());
    EXPECT_EQ(Vantel::PopupManager::root()->gameObject()->name(), "Canvas");
}
