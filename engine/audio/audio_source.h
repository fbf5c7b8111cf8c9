#pragma once
// A component that plays clips: one main clip (looping or not) and any number of one-shots.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/object.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing the clip stops what the main clip was playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // 0 to 1; values outside are clamped.
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    // Playback speed; time runs pitch times as fast. Negative values count as 0.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    // 0 flat, 1 fully spatial.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    float minDistance() const { return minDistance_; }
    void setMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float distance);
    // Off by default: audio runs in real time and ignores the time scale. On: the source follows
    // scaled game time and stands still at time scale 0.
    bool useScaledTime() const { return useScaledTime_; }
    void setUseScaledTime(bool scaled) { useScaledTime_ = scaled; }

    // Starts the main clip from the beginning; a disabled source or one without a clip does not play.
    void play();
    // Pauses the main clip and the one-shots; unPause goes on from where they were.
    void pause();
    void unPause();
    // Stops the main clip and every one-shot.
    void stop();
    // Plays a clip once over whatever plays, at volume times volumeScale.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // The main clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const { return time_; }
    void setTime(float seconds);
    // What the listener hears of the main clip: volume, listener volume and distance falloff; 0 when muted.
    float audibleVolume() const;

    void onDisable() override;

    // Called by the audio system once a frame with the unscaled and scaled deltas.
    void advance(float unscaledDelta, float scaledDelta, int frame);
    // Called by the mixer: adds what the source sounds over the next `frames` stereo frames at
    // `rate` Hz into `out` (interleaved left, right), heard by `listener` (may be null), and moves
    // its play cursors on. The cursors run on their own, so loops join without a gap.
    void mixInto(float* out, std::size_t frames, int rate, float timeScale, const AudioListener* listener);

private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float time;
        int startFrame;
        float volumeScale = 1;
        double cursor = 0;  // the mixer's place, in clip frames
    };
    void registerPlaying();
    float audibleVolume(const AudioListener* listener) const;

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    float pitch_ = 1;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    bool useScaledTime_ = false;

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int startFrame_ = 0;
    std::vector<OneShot> oneShots_;
    double mixCursor_ = 0;  // the mixer's place in the main clip, in clip frames
};

}  // namespace engine
