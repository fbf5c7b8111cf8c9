/*
 * Plays a list of sprites or textures on a component found among the children. Creation looks up
 * the target and builds a looping tween sequence; its callbacks pass a frame index to SetFrame,
 * which hands that frame to the target. Enabling goes through sequence(), so a sequence that is no
 * longer active is rebuilt before it restarts, while disabling and destroying act on the held
 * sequence directly.
 */
#include "Korbit/Runtime/Utilities/AnimatedSprite/UIImageAnimated.h"

#include <stdexcept>

#include "Korbit/Runtime/Utilities/AnimatedSprite/FlipBook.h"

namespace Korbit {
namespace {

template <class Frames>
const auto& FrameAt(const Frames& frames, int index) {
    // With 3 frames, 0 to 2 pass while -1 and 3 throw; the sign is tested before the cast to an
    // unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) throw std::out_of_range("Index was out of range");
    return frames[static_cast<std::size_t>(index)];
}

// The lifecycle the three animators share: built at creation, restarted on enable, paused on
// disable, killed on destroy.
template <class A>
void Build(A& a, engine::Sequence& sequence) {
    // The frame count, rate and loop settings are read only when building, so changing them has no
    // effect while the sequence is active.
    if (sequence.isActive()) return;
    // The callback holds a reference to the animator, so the sequence must not run past the
    // animator's life; onDestroy kills it.
    sequence = BuildFlipBook(static_cast<int>(a._frames.size()), a._fps, a._loopCount, a._loopType,
                             [&a](int i) { a.SetFrame(i); });
    sequence.setTarget(&a);
}
void Enable(engine::Sequence& sequence) {
    sequence.restart();
    sequence.play();
}

}  // namespace

void UIImageAnimated::InitSequence() { Build(*this, _sequence); }
void UIImageAnimated::SetFrame(int frameIndex) {
    // Without an image the call does nothing, and the index goes unchecked.
    if (_image) _image->setSprite(FrameAt(_frames, frameIndex));
}
engine::Sequence& UIImageAnimated::sequence() {
    InitSequence();
    return _sequence;
}
void UIImageAnimated::awake() {
    _image = getComponentInChildren<engine::Image>(true);
    InitSequence();
}
void UIImageAnimated::onEnable() { Enable(sequence()); }
void UIImageAnimated::onDisable() { _sequence.pause(); }
void UIImageAnimated::onDestroy() { _sequence.kill(); }

void UIRawImageAnimated::InitSequence() { Build(*this, _sequence); }
void UIRawImageAnimated::SetFrame(int frameIndex) {
    if (_rawImage) _rawImage->setTexture(FrameAt(_frames, frameIndex));
}
engine::Sequence& UIRawImageAnimated::sequence() {
    InitSequence();
    return _sequence;
}
void UIRawImageAnimated::awake() {
    _rawImage = getComponentInChildren<engine::RawImage>(true);
    InitSequence();
}
void UIRawImageAnimated::onEnable() { Enable(sequence()); }
void UIRawImageAnimated::onDisable() { _sequence.pause(); }
void UIRawImageAnimated::onDestroy() { _sequence.kill(); }

void SpriteRendererAnimated::InitSequence() { Build(*this, _sequence); }
void SpriteRendererAnimated::SetFrame(int frameIndex) {
    if (_spriteRenderer) _spriteRenderer->setSprite(FrameAt(_frames, frameIndex));
}
engine::Sequence& SpriteRendererAnimated::sequence() {
    InitSequence();
    return _sequence;
}
void SpriteRendererAnimated::awake() {
    _spriteRenderer = getComponentInChildren<engine::SpriteRenderer>(true);
    InitSequence();
}
void SpriteRendererAnimated::onEnable() { Enable(sequence()); }
void SpriteRendererAnimated::onDisable() { _sequence.pause(); }
void SpriteRendererAnimated::onDestroy() { _sequence.kill(); }

}  // namespace Korbit
