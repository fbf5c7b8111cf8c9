#pragma once
// One posed skeleton made from shared skeleton data: bone transforms, slot colours and
// attachments, and the skin it wears.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Bone {
public:
    const BoneData& data() const { return *data_; }
    // Local pose, relative to the parent.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // World transform in the skeleton's space, valid after Skeleton::updateWorldTransform.
    const Affine& world() const { return world_; }
    void setToSetupPose();

private:
    friend class Skeleton;
    explicit Bone(const BoneData& data) : data_(&data) { setToSetupPose(); }
    const BoneData* data_;
    Affine world_;
};

class Skeleton;

class Slot {
public:
    const SlotData& data() const { return *data_; }
    int index() const { return index_; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // The attachment shown, looked up by name in the skeleton's skin, then in the default skin;
    // null when the name is empty or neither skin has it.
    const Attachment* attachment() const;
    const std::string& attachmentName() const { return attachmentName_; }
    void setAttachmentName(std::string name) { attachmentName_ = std::move(name); }
    void setToSetupPose();

private:
    friend class Skeleton;
    Slot(const SlotData& data, int index, const Skeleton& skeleton);
    const SlotData* data_;
    int index_;
    const Skeleton* skeleton_;
    Color color_;
    std::string attachmentName_;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);

    // The skin worn; null wears only the default skin. Takes effect at once for every slot.
    const std::shared_ptr<const Skin>& skin() const { return skin_; }
    void setSkin(std::shared_ptr<const Skin> skin);
    // Sets the skin named in the data; false (and the skin unchanged) when there is none.
    bool setSkin(std::string_view name);
    // The attachment of a slot under a name: the worn skin's, else the default skin's, else null.
    const Attachment* attachment(int slot, std::string_view name) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Recomputes every bone's world transform from the local poses, parents first.
    void updateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::shared_ptr<const Skin> skin_;
};

}  // namespace engine
