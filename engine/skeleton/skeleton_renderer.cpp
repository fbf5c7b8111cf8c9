/*
 * Turns posed skeletons into quads for the world renderer and the UI canvas. SkeletonPlayer owns
 * the skeleton with its animation state and steps both; each component calls advance from update,
 * and its own drawList passes its transform and tint to the shared one. Drawing rebuilds that list
 * on every call and gives it to addAttachments, which fills items obtained through a callback, so
 * the world and canvas paths differ just in how an item is made.
 */
#include "engine/skeleton/skeleton_renderer.h"

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/placeholder.h"
#include "engine/render/sprite_assets.h"

namespace engine {

namespace {
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

const SkeletonData* SkeletonComponent::skeletonData() const {
    Skeleton* s = skeleton();
    return s ? s->data().get() : nullptr;
}

void SkeletonPlayer::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        skeleton_.reset();
        state_.reset();
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    if (!initialSkinName.empty() && !skeleton_->setSkin(initialSkinName))
        Log::warning("Skeleton: no skin \"" + initialSkinName + "\" to start with");
    if (!startingAnimation.empty()) state_->setAnimation(0, startingAnimation, startingLoop);
    // A zero step poses the skeleton and computes its world transforms at once, so bounds and
    // drawList have a pose to read before the first update.
    advance(0);
}

// The order matters: the state moves its time, apply writes the resulting pose to the skeleton,
// and the world transforms that drawList reads are derived from that pose last. The skeleton and
// state are set and cleared together, so one null check covers both.
void SkeletonPlayer::advance(float delta) {
    if (!skeleton_) return;
    state_->update(delta);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

std::vector<DrawnAttachment> SkeletonPlayer::drawList(const Affine& toWorld, Color tint) const {
    std::vector<DrawnAttachment> out;
    if (!skeleton_) return out;
    for (const Slot& slot : skeleton_->slots()) {
        const Attachment* a = slot.attachment();
        if (!a) continue;
        const Affine& bone = skeleton_->bones()[static_cast<std::size_t>(slot.data().bone)].world();
        const Affine local = Affine::trs({a->x, a->y, 0}, Quat::axisAngle({0, 0, 1}, a->rotation), Vec3::one());
        // Applied right to left: a corner goes from attachment space through the bone to the
        // skeleton, then to the world.
        const Affine m = toWorld * bone * local;
        // Half sizes centre the quad on the attachment's origin: a 4 by 2 attachment spans (-2,
        // -1) to (2, 1).
        const float w = a->width / 2, h = a->height / 2;
        DrawnAttachment d;
        d.slot = slot.data().name;
        d.attachment = a;
        d.corners[0] = m.point({-w, -h, 0});
        d.corners[1] = m.point({w, -h, 0});
        d.corners[2] = m.point({w, h, 0});
        d.corners[3] = m.point({-w, h, 0});
        d.color = multiply(multiply(tint, slot.color()), a->color);
        out.push_back(std::move(d));
    }
    return out;
}

namespace {
// Attachments in slot order: the picture of their sprite when it has pixels, else a quad of their
// colour (which keeps the slots' colours readable on placeholder characters).
void addAttachments(const std::vector<DrawnAttachment>& drawn, const std::function<DrawItem&()>& add) {
    for (const DrawnAttachment& d : drawn) {
        bool ok = true;
        for (const Vec3& c : d.corners) ok = ok && std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
        // Skipped before add() is called, so a quad with a NaN or infinite corner leaves no empty
        // item in the list.
        if (!ok) continue;
        DrawItem& item = add();
        Rect uv{0, 0, 1, 1};
        if (SpritePtr sprite = d.attachment ? SpriteAssets::load(d.attachment->sprite) : nullptr; sprite && sprite->texture())
            uv = placeholder::bind(*sprite, item);
        item.addQuad(d.corners, uv, Color32::from(d.color));
    }
}
}  // namespace

void SkeletonRenderer::draw(const DrawContext& context, DrawList& list) const {
    // Numbers the items from 0 in slot order on each draw; skipped attachments use up no number.
    std::uint32_t sequence = 0;
    addAttachments(drawList(), [&]() -> DrawItem& {
        DrawItem& item = addItem(context, list);
        item.sequence = sequence++;
        return item;
    });
}

void SkeletonGraphic::draw(const GraphicDraw& context) const {
    addAttachments(drawList(), [&]() -> DrawItem& { return context.add(); });
}

void SkeletonRenderer::update() { advance(Time::deltaTime()); }

std::vector<DrawnAttachment> SkeletonRenderer::drawList() const {
    return SkeletonPlayer::drawList(transform()->localToWorld(), Color::white());
}

Bounds SkeletonRenderer::bounds() const {
    const auto drawn = drawList();
    Bounds b(transform()->position(), {});
    if (drawn.empty()) return b;
    // Restarts from a real corner, since growing from the transform's position would include that
    // point even when the attachments lie away from it.
    b = Bounds(drawn.front().corners[0], {});
    for (const auto& d : drawn)
        for (const Vec3& c : d.corners) b.encapsulate(c);
    return b;
}

void SkeletonGraphic::update() { advance(Time::deltaTime()); }

std::vector<DrawnAttachment> SkeletonGraphic::drawList() const {
    return SkeletonPlayer::drawList(transform()->localToWorld(), drawnColor());
}

}  // namespace engine
