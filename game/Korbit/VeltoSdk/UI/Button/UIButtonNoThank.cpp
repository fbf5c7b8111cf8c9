/*
 * Hides the button at scale zero on creation, then grows it in once the popup's opening time and
 * the delay have passed.
 */
#include "Korbit/VeltoSdk/UI/Button/UIButtonNoThank.h"

#include "engine/tween/transform_tweens.h"

namespace Game {

void UIButtonNoThank::OnCreated() {
    UIButtonBase::OnCreated();
    if (!_popup) _popup = getComponentInParent<Korbit::Popup>();
    if (!_popup) throw engine::NullReferenceError("UIButtonNoThank on " + name() + " has no popup");
    engine::Transform* t = transformCached();
    t->setLocalScale(engine::Vec3{0, 0, 0});
    engine::Handle<UIButtonNoThank> self(this);
    // An opening of 0.3 s and the default delay give 0.8 s. _tween holds first this call, then the
    // scaling, so onDestroy stops whichever is current.
    _tween = engine::tweens::delayedCall(_popup->openDuration() + _delay, [self] {
                 if (self) self->_tween = engine::tweens::scale(self->transformCached(), 1.0f, self->_scaleDuration).setEase(self->_ease);
             }).setTarget(this);
}

void UIButtonNoThank::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    // Disabled before the events are raised, so further clicks are refused while the popup closes.
    if (engine::Button* b = button()) b->setInteractable(false);
    OnClick.raise();
    ActionOnClick.raise();
    if (_popup) _popup->Close();
}

}  // namespace Game
