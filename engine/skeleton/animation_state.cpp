/*
 * Advances the animations playing on numbered tracks and writes their sampled values into a
 * skeleton's local pose. The update method moves each entry's clock and raises complete; apply
 * then turns that clock into an animation time, samples the timelines and sets bones and slots.
 * The two are separate steps, and neither recomputes world transforms, so
 * Skeleton::updateWorldTransform has to follow apply. Entries point at animations owned elsewhere,
 * normally by the shared skeleton data.
 */
#include "engine/skeleton/animation_state.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

// Index of the last key at or before t; -1 before the first.
template <class Key>
int keyAt(const std::vector<Key>& keys, float t) {
    // The scan stops at the first later key, so it relies on keys being sorted by time. For times
    // 0, 1, 2 and t = 1.5 it gives 1; of several keys with the same time the last one wins.
    int found = -1;
    for (std::size_t i = 0; i < keys.size() && keys[i].time <= t; ++i) found = static_cast<int>(i);
    return found;
}

// Blend factor from key i to key i + 1 at t; 0 when key i holds (stepped or the last one).
template <class Key>
float blend(const std::vector<Key>& keys, int i, float t) {
    const auto n = static_cast<int>(keys.size());
    if (i + 1 >= n || keys[static_cast<std::size_t>(i)].stepped) return 0;
    const Key& a = keys[static_cast<std::size_t>(i)];
    const Key& b = keys[static_cast<std::size_t>(i + 1)];
    // Keys at 1 and 3 with t = 1.5 give 0.25. Equal times give 0 instead of a division by zero.
    return b.time > a.time ? (t - a.time) / (b.time - a.time) : 0;
}

// The sample overloads read a first key without checking, so the list must not be empty;
// applyAnimation tests for that.
float sample(const std::vector<RotateKey>& keys, float t) {
    const int i = std::max(keyAt(keys, t), 0);
    const float f = blend(keys, i, t);
    const float a = keys[static_cast<std::size_t>(i)].angle;
    // A factor of 0 returns early, which also keeps the last key from reading past the end. Angles
    // blend as plain numbers: halfway from 350 to 10 is 180, not 0.
    return f == 0 ? a : math::lerpUnclamped(a, keys[static_cast<std::size_t>(i + 1)].angle, f);
}

Vec2 sample(const std::vector<Vec2Key>& keys, float t) {
    const int i = std::max(keyAt(keys, t), 0);
    const float f = blend(keys, i, t);
    const Vec2 a = keys[static_cast<std::size_t>(i)].value;
    return f == 0 ? a : Vec2::lerp(a, keys[static_cast<std::size_t>(i + 1)].value, f);
}

Color sample(const std::vector<ColorKey>& keys, float t) {
    const int i = std::max(keyAt(keys, t), 0);
    const float f = blend(keys, i, t);
    const Color a = keys[static_cast<std::size_t>(i)].color;
    return f == 0 ? a : Color::lerp(a, keys[static_cast<std::size_t>(i + 1)].color, f);
}

// Values are computed from the setup pose rather than the current one, so applying the same time
// twice does not add up. A value without a timeline keeps whatever the bone or slot had. The
// stored indices are used unchecked, so the animation must belong to the skeleton's own data.
void applyAnimation(const Animation& a, float t, Skeleton& skeleton) {
    auto& bones = skeleton.bones();
    for (const BoneTimeline& timeline : a.bones) {
        Bone& bone = bones[static_cast<std::size_t>(timeline.bone)];
        const BoneData& setup = bone.data();
        if (!timeline.rotate.empty()) bone.rotation = setup.rotation + sample(timeline.rotate, t);
        if (!timeline.translate.empty()) {
            const Vec2 d = sample(timeline.translate, t);
            bone.x = setup.x + d.x;
            bone.y = setup.y + d.y;
        }
        if (!timeline.scale.empty()) {
            const Vec2 s = sample(timeline.scale, t);
            bone.scaleX = setup.scaleX * s.x;
            bone.scaleY = setup.scaleY * s.y;
        }
    }
    auto& slots = skeleton.slots();
    for (const SlotTimeline& timeline : a.slots) {
        Slot& slot = slots[static_cast<std::size_t>(timeline.slot)];
        // Replaces the slot's colour outright; unlike bone values it is not combined with the
        // setup.
        if (!timeline.color.empty()) slot.setColor(sample(timeline.color, t));
        // Before its first key the attachment timeline leaves the slot as it is.
        if (int i = keyAt(timeline.attachment, t); i >= 0) slot.setAttachmentName(timeline.attachment[static_cast<std::size_t>(i)].name);
    }
}

}  // namespace

float TrackEntry::animationTime() const {
    const float d = animation_->duration;
    if (d <= 0) return 0;
    // With a duration of 2, a time of 5 gives 1, and a time of exactly 2 wraps to 0, the first
    // frame.
    if (loop_) return std::fmod(time_, d);
    return std::min(time_, d);
}

bool TrackEntry::isComplete() const { return time_ >= animation_->duration; }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = data_->findAnimation(name);
    if (!animation) throw std::invalid_argument("Animation not found: " + std::string(name));
    return setAnimation(track, *animation, loop);
}

// The entry stores the address of the animation, so the animation must outlive it. A replaced
// entry stays valid for whoever holds it, but its time no longer advances.
std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
    if (track < 0) throw std::out_of_range("Track index must be 0 or more: " + std::to_string(track));
    auto entry = std::shared_ptr<TrackEntry>(new TrackEntry(animation, track, loop));
    tracks_[track] = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second;
}

void AnimationState::clearTrack(int track) { tracks_.erase(track); }

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::update(float delta) {
    // Taken out of the member, so that an update from a listener gets a list of its own.
    std::vector<std::shared_ptr<TrackEntry>> completed = std::move(completed_);
    completed.clear();
    for (auto& [index, entry] : tracks_) {
        entry->time_ += delta * timeScale * entry->timeScale;
        const float d = entry->animation_->duration;
        int completions = 0;
        if (entry->time_ >= d) {
            // Counts loop ends since the start: duration 1 and time 2.2 give 2. An animation
            // without length counts as one completion, which avoids dividing by zero.
            completions = entry->loop_ && d > 0 ? static_cast<int>(std::floor(entry->time_ / d)) : 1;
        }
        // Comparing with the stored count raises one event per update, even when a long step
        // passes several loop ends.
        if (completions > entry->completions_) {
            entry->completions_ = completions;
            completed.push_back(entry);
        }
    }
    // Listeners may set or clear tracks; the entries are kept alive until every one is told.
    for (auto& entry : completed) complete.raise(*entry);
    completed.clear();
    // Hands the emptied list back with its capacity, ready for the next update.
    completed_ = std::move(completed);
}

void AnimationState::apply(Skeleton& skeleton) const {
    // The map iterates in ascending track order, so where two tracks animate the same value the
    // higher one overwrites the lower; they are not mixed.
    for (const auto& [index, entry] : tracks_) applyAnimation(*entry->animation_, entry->animationTime(), skeleton);
}

}  // namespace engine
