#pragma once
// Skeleton data read from our JSON format: bones, slots with setup colours and attachments, skins
// and keyframed animations. Shared, read-only, by every skeleton made from it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/resources/resources.h"

namespace engine {

// A bone's setup transform relative to its parent (degrees for the rotation).
struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A place on a bone where one attachment at a time is drawn; slots draw in their listed order.
struct SlotData {
    std::string name;
    int bone = 0;
    Color color;                 // setup colour
    std::string attachmentName;  // setup attachment, empty for none
};

// A textured rectangle placed on a slot's bone.
struct Attachment {
    std::string name;
    std::string sprite;  // resource path of the image it shows
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
    Color color;
};

// A named set of attachments by (slot, attachment name). Skins are combined by adding one to
// another: entries of the added skin replace equal keys.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> attachment);
    // The attachment of the slot under that name, or null.
    const Attachment* attachment(int slot, std::string_view name) const;
    // Copies every entry of the other skin into this one.
    void addSkin(const Skin& other);
    std::size_t size() const { return entries_.size(); }
    // The slots this skin has any attachment for.
    std::vector<int> slots() const;

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>, std::less<>> entries_;
};

// Keyframes of one animated value; between keys values are interpolated linearly, a key with
// `stepped` holds its value until the next one.
struct RotateKey { float time = 0; float angle = 0; bool stepped = false; };
struct Vec2Key { float time = 0; Vec2 value; bool stepped = false; };
struct ColorKey { float time = 0; Color color; bool stepped = false; };
struct AttachmentKey { float time = 0; std::string name; };  // empty name: no attachment

struct BoneTimeline {
    int bone = 0;
    std::vector<RotateKey> rotate;   // added to the setup rotation
    std::vector<Vec2Key> translate;  // added to the setup position
    std::vector<Vec2Key> scale;      // multiplies the setup scale
};

struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
};

// A named animation; its duration is the designer's, else the time of its last key.
struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData : public Asset {
public:
    // The skeleton asset "<path>.json" under content/Resources, cached for the run; null when
    // missing or not a valid skeleton (the reason is logged).
    static std::shared_ptr<const SkeletonData> load(std::string_view path);
    // Reads our JSON format; throws std::invalid_argument naming what is wrong.
    static std::shared_ptr<SkeletonData> fromJson(const nlohmann::json& j, std::string name = {});

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<const Skin>> skins;
    std::vector<Animation> animations;

    // Lookups by name; null (or -1) when absent.
    int findBoneIndex(std::string_view name) const;
    int findSlotIndex(std::string_view name) const;
    const SlotData* findSlot(std::string_view name) const;
    std::shared_ptr<const Skin> findSkin(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    // The skin named "default": the attachments every skeleton has whatever skin it wears.
    const Skin* defaultSkin() const;
};

void from_json(const nlohmann::json& j, SkeletonData& data);

}  // namespace engine
