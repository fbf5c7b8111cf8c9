#pragma once
// Plays named animations of a skeleton on numbered tracks, each at its own time scale on top of
// the state's; a non-looping animation holds its last frame once it has ended.

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/event.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

// One animation playing on a track.
class TrackEntry {
public:
    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    float timeScale = 1;
    // Seconds played since it was set (grows past the duration when looping).
    float trackTime() const { return time_; }
    void setTrackTime(float t) { time_ = t; }
    // The time applied: wrapped into the duration when looping, held at the end when not.
    float animationTime() const;
    // True once a non-looping entry has reached its end, or a looping one its first loop.
    bool isComplete() const;

private:
    friend class AnimationState;
    TrackEntry(const Animation& animation, int track, bool loop) : animation_(&animation), track_(track), loop_(loop) {}
    const Animation* animation_;
    int track_;
    bool loop_;
    float time_ = 0;
    int completions_ = 0;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    // Multiplies the time of every track.
    float timeScale = 1;

    // Replaces what the track plays; an animation the data lacks throws std::invalid_argument.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> setAnimation(int track, const Animation& animation, bool loop);
    // The entry the track plays, or null.
    std::shared_ptr<TrackEntry> current(int track) const;
    void clearTrack(int track);
    void clearTracks();

    // Advances every track by delta × timeScale × the entry's time scale; raises `complete`
    // each time an entry ends (non-looping) or ends a loop.
    void update(float delta);
    // Poses the skeleton with every track at its current time, lower tracks first.
    void apply(Skeleton& skeleton) const;

    // Raised by update with the entry that completed.
    Event<TrackEntry&> complete;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::map<int, std::shared_ptr<TrackEntry>> tracks_;
    // The completed entries of an update, kept so that a loop's end allocates nothing.
    std::vector<std::shared_ptr<TrackEntry>> completed_;
};

}  // namespace engine
