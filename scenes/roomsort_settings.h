#pragma once
// What the mini-game template adds to the puzzle scene: the looping music, the replay button and
// the settings panel (the two-object SettingButton family in its upper row, the one-icon
// SettingsToggle family in its lower row); and a play-through step that flips each switch once
// and presses replay, reporting what the audio and haptics backends recorded.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace scenes {

// Adds the music object and, on the scene's screen canvas, the top bar with replay and settings.
void buildRoomSortSettings(engine::RectTransform* canvas);

class RoomSortSettingsCheck : public engine::Component {
public:
    // Receives each report line; the last one is "settings done".
    std::function<void(const std::string&)> report;

    bool done() const { return _started && _step > static_cast<int>(_targets.size()); }

protected:
    void start() override;
    void update() override;

private:
    void Say(const std::string& line) const;
    void ReportPress(engine::GameObject& target);
    // What the audio and haptics backends recorded since the last report.
    std::string Recorded();

    std::vector<engine::Handle<engine::GameObject>> _targets;
    int _step = 0;
    bool _started = false;
    int _waitFrames = 0;
    bool _pressed = false;
    engine::Handle<engine::GameObject> _reported;
    std::size_t _audioSeen = 0;
    std::size_t _hapticsSeen = 0;
};

}  // namespace scenes
