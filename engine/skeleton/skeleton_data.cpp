/*
 * Parses skeleton JSON into bones, slots, skins and animations, and looks them up by name. Reading
 * goes in that order because later sections refer to earlier ones by name and are stored with the
 * resolved index. Small helpers read fields, supplying a default for a missing one and throwing
 * through fail for a wrong type. The result is built in a local object and moved to the target at
 * the end, so a failed read leaves the target as it was.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

// An entry already stored under the same slot and name is replaced.
void Skin::setAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> attachment) {
    entries_[{slot, name}] = std::move(attachment);
}

const Attachment* Skin::attachment(int slot, std::string_view name) const {
    // The map's key holds a std::string, so the view is copied into one for the search.
    auto it = entries_.find(std::pair<int, std::string>(slot, std::string(name)));
    return it == entries_.end() ? nullptr : it->second.get();
}

void Skin::addSkin(const Skin& other) {
    // Copies the pointers, so both skins share the same attachment objects.
    for (const auto& [key, attachment] : other.entries_) entries_[key] = attachment;
}

std::vector<int> Skin::slots() const {
    std::vector<int> out;
    // The map sorts by slot first, so entries of one slot are neighbours and comparing with the
    // last output is enough. Keys (0, a), (0, b), (2, c) give 0, 2, in ascending order.
    for (const auto& entry : entries_)
        if (out.empty() || out.back() != entry.first.first) out.push_back(entry.first.first);
    return out;
}

// A linear search returning the first match; the reader rejects duplicate names, so data from JSON
// has at most one.
int SkeletonData::findBoneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlotIndex(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

const SlotData* SkeletonData::findSlot(std::string_view name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : &slots[static_cast<std::size_t>(i)];
}

std::shared_ptr<const Skin> SkeletonData::findSkin(std::string_view name) const {
    for (const auto& skin : skins)
        if (skin->name() == name) return skin;
    return nullptr;
}

// The pointer refers into the animations vector, so it is valid only while that vector is
// unchanged.
const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

// The temporary shared pointer ends here, but skins still owns the object, so the raw pointer
// lives as long as the skin stays listed.
const Skin* SkeletonData::defaultSkin() const { return findSkin("default").get(); }

namespace {

[[noreturn]] void fail(const std::string& what) { throw std::invalid_argument("skeleton: " + what); }

// A missing key gives the fallback, while a key that is present with another type, null included,
// is an error.
float number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) fail(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

// Null counts as missing here, unlike in number. Callers treat the empty result as "none" or
// reject it.
std::string text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) fail(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// A colour is [r, g, b] or [r, g, b, a] with channels in 0..1.
Color color(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return Color::white();
    if (!it->is_array() || it->size() < 3 || it->size() > 4) fail(std::string("\"") + key + "\" is not a colour");
    for (const auto& c : *it)
        if (!c.is_number()) fail(std::string("\"") + key + "\" is not a colour");
    // Three channels mean opaque: [1, 0.5, 0] gets alpha 1. Channel values are not clamped or
    // checked against the range.
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
}

// A missing list reads as an empty one, so optional sections need no test at the call. The static
// value gives the returned reference something lasting to point to; otherwise it points into j,
// which must outlive its use.
const nlohmann::json& array(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = j.find(key);
    if (it == j.end()) return empty;
    if (!it->is_array()) fail(std::string("\"") + key + "\" is not a list");
    return *it;
}

const nlohmann::json& object(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = j.find(key);
    if (it == j.end()) return empty;
    if (!it->is_object()) fail(std::string("\"") + key + "\" is not an object");
    return *it;
}

// Keys must be objects in time order; returns the time of the last one.
template <class Key, class Read>
float readKeys(const nlohmann::json& list, std::vector<Key>& out, Read read) {
    // An empty list returns 0 and so does not lengthen the animation.
    float last = 0;
    for (const auto& k : list) {
        if (!k.is_object()) fail("a key is not an object");
        Key key;
        key.time = number(k, "time", 0);
        // Sampling depends on this order. Equal times are allowed and make the value jump: keys at
        // 1 and 1 switch straight to the second.
        if (!out.empty() && key.time < out.back().time) fail("keys are not in time order");
        read(k, key);
        last = key.time;
        out.push_back(std::move(key));
    }
    return last;
}

void readStepped(const nlohmann::json& k, bool& stepped) {
    if (auto it = k.find("stepped"); it != k.end()) stepped = it->get<bool>();
}

// Bones and slots of the data must already be read, because timelines are stored by index and an
// unknown name is an error.
Animation readAnimation(const SkeletonData& data, const std::string& name, const nlohmann::json& j) {
    if (!j.is_object()) fail("animation \"" + name + "\" is not an object");
    Animation a;
    a.name = name;
    float end = 0;
    for (const auto& [boneName, timelines] : object(j, "bones").items()) {
        BoneTimeline t;
        t.bone = data.findBoneIndex(boneName);
        if (t.bone < 0) fail("animation \"" + name + "\" names the unknown bone \"" + boneName + "\"");
        // The running maximum over all timelines ends up as the time of the animation's last key.
        end = std::max(end, readKeys(array(timelines, "rotate"), t.rotate, [](const nlohmann::json& k, RotateKey& key) {
            key.angle = number(k, "angle", 0);
            readStepped(k, key.stepped);
        }));
        end = std::max(end, readKeys(array(timelines, "translate"), t.translate, [](const nlohmann::json& k, Vec2Key& key) {
            key.value = {number(k, "x", 0), number(k, "y", 0)};
            readStepped(k, key.stepped);
        }));
        end = std::max(end, readKeys(array(timelines, "scale"), t.scale, [](const nlohmann::json& k, Vec2Key& key) {
            // Scale multiplies the setup scale, so a missing axis defaults to 1; translation is
            // added, so there it is 0.
            key.value = {number(k, "x", 1), number(k, "y", 1)};
            readStepped(k, key.stepped);
        }));
        a.bones.push_back(std::move(t));
    }
    for (const auto& [slotName, timelines] : object(j, "slots").items()) {
        SlotTimeline t;
        t.slot = data.findSlotIndex(slotName);
        if (t.slot < 0) fail("animation \"" + name + "\" names the unknown slot \"" + slotName + "\"");
        end = std::max(end, readKeys(array(timelines, "color"), t.color, [](const nlohmann::json& k, ColorKey& key) {
            key.color = color(k, "color");
            readStepped(k, key.stepped);
        }));
        end = std::max(end, readKeys(array(timelines, "attachment"), t.attachment, [](const nlohmann::json& k, AttachmentKey& key) {
            // A missing or null name becomes empty, which hides the slot's attachment from this
            // key on.
            key.name = text(k, "name");
        }));
        a.slots.push_back(std::move(t));
    }
    // A given duration wins even when it differs from the last key. With the last key at 1.5 and a
    // duration of 2, the final values hold for half a second; with a duration of 1, later keys are
    // not reached.
    a.duration = number(j, "duration", end);
    if (a.duration < 0) fail("animation \"" + name + "\" has a negative duration");
    return a;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::fromJson(const nlohmann::json& j, std::string name) {
    auto data = std::make_shared<SkeletonData>();
    from_json(j, *data);
    // Set here because from_json leaves the name alone.
    data->name = std::move(name);
    return data;
}

void from_json(const nlohmann::json& j, SkeletonData& data) {
    if (!j.is_object()) fail("the document is not an object");
    // Everything is read into d, so an exception on the way leaves the caller's data untouched.
    SkeletonData d;
    for (const auto& b : array(j, "bones")) {
        BoneData bone;
        bone.name = text(b, "name");
        // Also catches a list entry that is not an object, since looking up a key in one finds
        // nothing.
        if (bone.name.empty()) fail("a bone has no name");
        if (d.findBoneIndex(bone.name) >= 0) fail("the bone \"" + bone.name + "\" is listed twice");
        if (std::string parent = text(b, "parent"); !parent.empty()) {
            // Searches the bones read so far, and this bone is not among them yet. A parent
            // therefore has a lower index than its child, which rules out cycles and lets world
            // transforms be computed in one pass.
            bone.parent = d.findBoneIndex(parent);
            if (bone.parent < 0) fail("the bone \"" + bone.name + "\" comes before its parent \"" + parent + "\"");
        }
        bone.x = number(b, "x", 0);
        bone.y = number(b, "y", 0);
        bone.rotation = number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        d.bones.push_back(std::move(bone));
    }
    for (const auto& s : array(j, "slots")) {
        SlotData slot;
        slot.name = text(s, "name");
        if (slot.name.empty()) fail("a slot has no name");
        if (d.findSlotIndex(slot.name) >= 0) fail("the slot \"" + slot.name + "\" is listed twice");
        const std::string bone = text(s, "bone");
        slot.bone = d.findBoneIndex(bone);
        // A missing bone name ends here too, because no bone can have an empty name.
        if (slot.bone < 0) fail("the slot \"" + slot.name + "\" names the unknown bone \"" + bone + "\"");
        slot.color = color(s, "color");
        slot.attachmentName = text(s, "attachment");
        d.slots.push_back(std::move(slot));
    }
    for (const auto& s : array(j, "skins")) {
        const std::string skinName = text(s, "name");
        if (skinName.empty()) fail("a skin has no name");
        // Lookups return the first match, so a second skin of the same name could never be found.
        if (d.findSkin(skinName)) fail("the skin \"" + skinName + "\" is listed twice");
        auto skin = std::make_shared<Skin>(skinName);
        for (const auto& [slotName, attachments] : object(s, "attachments").items()) {
            // Skin entries are keyed by slot index, not name, so a skin fits only data with the
            // same slot order.
            const int slot = d.findSlotIndex(slotName);
            if (slot < 0) fail("the skin \"" + skinName + "\" names the unknown slot \"" + slotName + "\"");
            if (!attachments.is_object()) fail("the skin \"" + skinName + "\" has a slot that is not an object");
            for (const auto& [attachmentName, a] : attachments.items()) {
                if (!a.is_object()) fail("the attachment \"" + attachmentName + "\" is not an object");
                auto attachment = std::make_shared<Attachment>();
                attachment->name = attachmentName;
                // Kept as a path; the image itself is not loaded here.
                attachment->sprite = text(a, "sprite");
                attachment->x = number(a, "x", 0);
                attachment->y = number(a, "y", 0);
                attachment->rotation = number(a, "rotation", 0);
                attachment->width = number(a, "width", 0);
                attachment->height = number(a, "height", 0);
                attachment->color = color(a, "color");
                skin->setAttachment(slot, attachmentName, std::move(attachment));
            }
        }
        d.skins.push_back(std::move(skin));
    }
    // By now d holds all bones and slots, which readAnimation needs for its lookups.
    for (const auto& [animationName, a] : object(j, "animations").items()) d.animations.push_back(readAnimation(d, animationName, a));
    // The moves start after the last check that can throw. The target's old contents are replaced,
    // not merged.
    data.bones = std::move(d.bones);
    data.slots = std::move(d.slots);
    data.skins = std::move(d.skins);
    data.animations = std::move(d.animations);
}

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view path) {
    auto data = Resources::load<SkeletonData>(path);
    // A failed load is logged and returned as null. Skeleton's constructor dereferences its data,
    // so test the result before building one.
    if (!data) Log::warning("Skeleton: no skeleton data at \"" + std::string(path) + "\"");
    return data;
}

}  // namespace engine
