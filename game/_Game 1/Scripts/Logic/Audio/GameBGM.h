#pragma once
// A mini-game's background music: a looping track started with the scene and stopped on the way
// home or when the music object goes (the audio manager's players outlive scenes).

#include <memory>

#include "Korbit/Runtime/Utilities/AudioManager/AudioConfig.h"
#include "Korbit/Runtime/Utilities/AudioManager/AudioManager.h"
#include "_Game 1/Scripts/Event/EventHomeReturn.h"
#include "engine/core/object.h"

namespace Game {

class GameBGM : public engine::Component {
public:
    // The music; none plays nothing.
    std::shared_ptr<const Korbit::AudioConfig> _sfxBGM;

    // Stops the track playing now and loops the new one.
    void PlayBGM(const std::shared_ptr<const Korbit::AudioConfig>& config);
    void StopBGM();
    void StaticBus_HomeReturn(EventHomeReturn& e);

    // The player of the track, empty once it stopped.
    const Korbit::AudioPlayHandle& asBGM() const { return _asBGM; }

protected:
    void awake() override;
    void start() override { PlayBGM(_sfxBGM); }
    void onDestroy() override;

private:
    Korbit::AudioPlayHandle _asBGM;
};

}  // namespace Game
