#pragma once
// The decoration scene's first-visit walk-through: a pointing hand leads the player through taking
// away the starting prop, choosing and placing a bed, and choosing and turning a table, with every
// control but the next step locked. It runs once, when the home tutorial left "TutorialDecor" at 1.

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine
class EventManager;
class TabControl;

class DecorTutorial : public engine::Component {
public:
    // The scene's walk-through; null without one.
    static DecorTutorial* instance();

    // Tabs the walk-through points at: the bed and table classes.
    static constexpr int BedTab = 5;
    static constexpr int TableTab = 6;
    // The hand's scale on a prop's world-space option panel.
    static constexpr float PanelHandScale = 0.0175f;

    engine::Handle<engine::GameObject> background;
    int currentTutorialId = 0;
    engine::Handle<engine::Transform> objectToPosition;
    engine::Handle<engine::RectTransform> rectTransform;
    // The walk-through's overlay.
    engine::Handle<engine::GameObject> tut1;
    // The walk-through's step, 0 at the beginning.
    int progress1 = 0;
    // The pointing hand.
    engine::Handle<engine::RectTransform> hand1;
    // The starting prop the player is to take away.
    engine::Handle<engine::GameObject> defaultProps;
    engine::Handle<engine::Button> btn_Save;
    engine::Handle<engine::Button> home;
    engine::Handle<engine::Button> clear;
    // Part of the tab area, moved aside when the table tab comes up.
    engine::Handle<engine::RectTransform> tab;
    engine::Handle<engine::GameObject> tut2;
    int progress2 = 0;
    // The hand of the second walk-through, which nothing starts.
    engine::Handle<engine::RectTransform> hand2;
    engine::Handle<engine::GameObject> objectParent;
    engine::Handle<TabControl> tabControl;

    // Hub "drop": a step only at the very first one.
    void Drop();
    // Hub "clear", "place" and "rotate", and the tab and item clicks: the next step.
    void TutRoom1_Progress();
    void Tab(Zet::PropClass pClass);
    void ItemButton(Zet::PropClass pClass, int id);

    // Locks everything; the starting prop is the controller's first placed prop.
    void TutorialRoom_1Setup();
    // Unlocks everything and raises the stored "Tutorial" by one.
    void Tutorial_1_Done();
    // The second walk-through: its objects and a hand sliding from the first to the last.
    void Tutorial_2_Setup();
    void DisableHand2Tutorial();
    void EnableHand2Tutorial();

protected:
    void awake() override;
    // Runs after the controller's start and the tab bar's first click (the scene creates it last).
    void start() override;
    void onDestroy() override;

private:
    // Hub "clear" ahead of the controller, and the place button ahead of its panel: takes the
    // hand off the edited prop, which is about to go or to lose its panel.
    void KeepHand();
    void SetShopInteractable(bool on);
    // The hand under `parent` at `scale`, standing on `target`.
    void HandOn(engine::Transform* parent, float scale, engine::Transform* target);
    void HandOnTab(int index);
    void HandOnFirstItem();
    engine::Button* TabButton(int index) const;

    engine::Handle<EventManager> hub_;
    engine::Tween hand2Move_;
};
