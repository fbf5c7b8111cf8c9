#pragma once
// What the two reward reels share: the closed box and its entrance, opening (free or behind a
// rewarded ad), the spinning strip of 50 cells, the snap onto one cell and the hand-over when the
// reward has been shown. Lootbox and LootboxDress fill the strip and award the cell.

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
class SkeletonGraphic;
class Transform;
}  // namespace engine

class RewardReel : public engine::Component {
public:
    // Cells in the strip, after the designer's leading child.
    static constexpr int SlotCount = 50;
    // The scroll speed (pixels per second) under which the strip snaps.
    static constexpr float SnapSpeed = 300;
    // Used when the designer's snapingForce is not above 0, so the strip still lands.
    static constexpr float FallbackSnapForce = 2000;

    // What a reel does once its reward has been shown.
    enum class Step {
        Hide,         // puzzle form: the reel only hides
        EndLevel,     // the cleaning level ends (home)
        OpenAdsReel,  // the win screen opens the ad-gated prop reel; this reel hides
    };
    struct HandOver {
        Step step;
        // The settings key set to 1.
        std::string_view key;
        bool operator==(const HandOver&) const = default;
    };
    // The hand-over table: prop or costume reel, puzzle form, ad reel, and the level being played.
    static HandOver HandOverFor(bool costume, bool roomSort, bool reward, int currentLevel);

    // The cell under the snap point for a content x and a cell width (cell plus spacing): -x / w
    // rounded, halves to even, kept inside the strip (1 to 50).
    static int SnapCell(float contentX, float cellWidth);

    // Designer-set.
    engine::Handle<engine::Transform> title;
    engine::Handle<engine::Transform> boxParent;
    // The closed box, with an "Open" clip.
    engine::Handle<engine::SkeletonGraphic> box;
    engine::Handle<engine::Button> btn_Open;
    // May be absent.
    engine::Handle<engine::Button> nothank;
    // Where the won prop jumps to; its child 0 is a glow shown at the end.
    engine::Handle<engine::RectTransform> decorPos;
    // Where the won costume jumps to.
    engine::Handle<engine::RectTransform> dressPos;
    engine::Handle<engine::ScrollRect> scroller;
    // The strip: child 0 is the designer's leading cell, the generated cells follow.
    engine::Handle<engine::RectTransform> contentPanel;
    // Its width is the cell width.
    engine::Handle<engine::RectTransform> sample;
    // Its spacing is added to the cell width.
    engine::Handle<engine::HorizontalLayoutGroup> hlg;
    // Growth of the snap step per second.
    float snapingForce = 2000;
    // This reel opens behind a rewarded ad.
    bool isReward = false;

    // Run time.
    int curItem = 0;
    bool isSnapped = false;
    float snapSpd = 0;
    bool opened = false;

    // The cleaning win screen listens to these: the level ends, or the ad-gated reel opens.
    engine::Event<> onWin;
    engine::Event<> onOpenAdsLootBox;

    // The open button: the box opens and the strip spins (the ad reel only after a watched ad).
    void CaseOpen();
    void DelayScroll();
    // One frame of the snap while the strip is open.
    void ScrollSnap();
    void NothankClick();
    // The hand-over of the table above.
    void RewardCheck();
    // Awards the item of the cell.
    virtual void FocusBox(int cell) = 0;

protected:
    // Fills the strip from the candidate list.
    virtual void Init() = 0;
    virtual bool isCostume() const = 0;
    virtual bool roomSort() const { return false; }
    virtual std::string_view adPlacement() const = 0;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

    // Removes the generated cells, keeping the designer's child 0.
    void clearStrip();
    // Box shown, strip and targets hidden.
    void showClosed();
    // The reveal of a won item: it grows, jumps to the target, which glows and pulses, and
    // shrinks away; the hand-over follows after handOverDelay seconds.
    void reveal(engine::Transform* item, engine::RectTransform* target, float handOverDelay);

private:
    void open();
    float snapForce();

    bool warnedSnapForce_ = false;
};
