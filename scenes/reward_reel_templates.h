#pragma once
// The reward reels as the win screens drop them in (a full-screen panel with the box on the
// "chest" skeleton and a strip of 50 cells), and the home screen's claim effect.

#include <memory>

namespace engine {
class Transform;
}
class DressLootboxData;
class LootboxDress;
class UIClaimEffect;

namespace scenes {

// The sample candidates of the costume reel.
inline constexpr const char* kDressLootboxData = "Data/DressLootboxData";

// A costume reel under `parent`, left hidden: showing it plays the entrance and fills the strip.
// Null data: the sample candidates.
LootboxDress* buildDressReel(engine::Transform* parent, std::shared_ptr<DressLootboxData> data = nullptr);

// The claim effect of the home screen under its canvas: gem icons fly to `gemTarget` (the gem
// counter) after a win and when gems are claimed.
UIClaimEffect* addClaimEffect(engine::Transform* canvas, engine::Transform* gemTarget);

}  // namespace scenes
