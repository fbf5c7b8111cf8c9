#pragma once
// The reward reels as the win screens drop them in (a full-screen panel with the box on the
// "chest" skeleton and a strip of 50 cells), and the home screen's claim effect.

#include <memory>

namespace engine {
class Transform;
}
class DressLootboxData;
class Lootbox;
class LootboxData;
class LootboxDress;
class UIClaimEffect;

namespace scenes {

// The sample candidates of the costume reel, of the cleaning win's prop reels and of the puzzle's.
inline constexpr const char* kDressLootboxData = "Data/DressLootboxData";
inline constexpr const char* kLootboxData = "Data/LootboxData";
inline constexpr const char* kLootboxDataRoomSort = "Data/LootboxDataRoomSort";

// The prop reels' forms: the cleaning win's free reel, its ad-gated second reel, the puzzle's reel.
enum class PropReelForm { Free, Ad, RoomSort };

// A prop reel under `parent`, left hidden like the costume reel. The ad reel and the puzzle's carry a
// no-thanks button. Null data: the sample candidates of that form. Needs the prop templates.
Lootbox* buildPropReel(engine::Transform* parent, PropReelForm form, std::shared_ptr<LootboxData> data = nullptr);

// A costume reel under `parent`, left hidden: showing it plays the entrance and fills the strip.
// Null data: the sample candidates.
LootboxDress* buildDressReel(engine::Transform* parent, std::shared_ptr<DressLootboxData> data = nullptr);

// The claim effect of the home screen under its canvas: gem icons fly to `gemTarget` (the gem
// counter) after a win and when gems are claimed.
UIClaimEffect* addClaimEffect(engine::Transform* canvas, engine::Transform* gemTarget);

}  // namespace scenes
