/*
 * Sets the two notices at start and animates the settings panel. Opening and closing share the
 * tweens _fade and _scale and kill them first, so a quick tap on the other button reverses the
 * motion from where it stands.
 */
#include "_Scripts/UI/MenuCanvas.h"

#include "_Scripts/System/DataManager.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

void MenuCanvas::start() {
    if (newDecorNotice) newDecorNotice->setActive(data && !data->reward.empty());
    if (newDressNotice) newDressNotice->setActive(engine::Prefs::getInt("lootedProp") == 1);
}

void MenuCanvas::onDestroy() {
    _fade.kill();
    _scale.kill();
}

void MenuCanvas::OpenSetting() {
    _fade.kill();
    _scale.kill();
    if (bg) {
        bg->gameObject()->setActive(true);
        _fade = engine::tweens::fade(bg.get(), 0.5f, 0.5f);
    }
    if (popUp) _scale = engine::tweens::scale(popUp.get(), 1.0f, 0.5f).setDelay(0.25f).setEase(engine::Ease::OutBack);
}

void MenuCanvas::CloseSetting() {
    _fade.kill();
    _scale.kill();
    if (bg) {
        engine::Handle<engine::Image> dim = bg;
        // The panel has shrunk by 0.65 s and this fade ends at 1 s, so the dimming is switched off
        // last.
        _fade = engine::tweens::fade(bg.get(), 0, 0.75f).setDelay(0.25f).onComplete([dim] {
            if (dim) dim->gameObject()->setActive(false);
        });
    }
    if (popUp) _scale = engine::tweens::scale(popUp.get(), 0.0f, 0.5f).setDelay(0.15f).setEase(engine::Ease::InBack);
}
