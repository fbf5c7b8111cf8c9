#pragma once
// The level label: the translation of "Level", a space and the level number (saved index + 1).

#include "_Game 1/Minigame/RoomSort/Scripts/Event/EventLevel.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace Game::RoomSort {

class UILevelText : public engine::Component {
public:
    // The label; the one on this object when not set.
    engine::Handle<engine::Text> _textLevel;

    // Binds the label's localisation to "Level" (adding one when missing) and appends the number.
    static void WriteLevel(engine::Text& label);
    void Refresh();

protected:
    void awake() override;
    void start() override { Refresh(); }
    void onDestroy() override;

private:
    void StaticBus_LevelLoadStart(EventLevelLoadStart&) { Refresh(); }
};

}  // namespace Game::RoomSort
