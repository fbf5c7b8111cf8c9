/*
 * Holds the changeable pose built from shared skeleton data and turns it into world transforms.
 * Bones and slots are created in the data's order, so an index found in the data also addresses
 * the live object. Pose changes touch local values, and world transforms stay stale until
 * updateWorldTransform runs. Slots store an attachment name and resolve it through the skeleton's
 * skins when asked.
 */
#include "engine/skeleton/skeleton.h"

namespace engine {

void Bone::setToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

Slot::Slot(const SlotData& data, int index, const Skeleton& skeleton) : data_(&data), index_(index), skeleton_(&skeleton) {
    setToSetupPose();
}

const Attachment* Slot::attachment() const {
    return attachmentName_.empty() ? nullptr : skeleton_->attachment(index_, attachmentName_);
}

void Slot::setToSetupPose() {
    color_ = data_->color;
    attachmentName_ = data_->attachmentName;
}

// The data must not be null. Bones and slots keep pointers into it, which the shared pointer held
// here keeps valid. Slots also keep this skeleton's address.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.reserve(data_->bones.size());
    for (const auto& b : data_->bones) bones_.push_back(Bone(b));
    slots_.reserve(data_->slots.size());
    for (std::size_t i = 0; i < data_->slots.size(); ++i) slots_.push_back(Slot(data_->slots[i], static_cast<int>(i), *this));
    updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
    int i = data_->findBoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::findSlot(std::string_view name) {
    int i = data_->findSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

void Skeleton::setSkin(std::shared_ptr<const Skin> skin) { skin_ = std::move(skin); }

bool Skeleton::setSkin(std::string_view name) {
    auto skin = data_->findSkin(name);
    if (!skin) return false;
    skin_ = std::move(skin);
    return true;
}

const Attachment* Skeleton::attachment(int slot, std::string_view name) const {
    // A skin without this entry falls through to the default skin, so a skin need list only what
    // it changes.
    if (skin_)
        if (const Attachment* a = skin_->attachment(slot, name)) return a;
    const Skin* fallback = data_->defaultSkin();
    return fallback ? fallback->attachment(slot, name) : nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (Slot& s : slots_) s.setToSetupPose();
}

// One pass is enough because a parent has a lower index than its children, an order the JSON
// reader enforces. A child read before its parent would use last time's transform.
void Skeleton::updateWorldTransform() {
    for (Bone& b : bones_) {
        Affine local = Affine::trs({b.x, b.y, 0}, Quat::axisAngle({0, 0, 1}, b.rotation), {b.scaleX, b.scaleY, 1});
        const int parent = b.data().parent;
        b.world_ = parent < 0 ? local : bones_[static_cast<std::size_t>(parent)].world_ * local;
    }
}

}  // namespace engine
