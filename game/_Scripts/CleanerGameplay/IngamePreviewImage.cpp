/*
 * Switches a level's preview picture between a small and a large view by scaling and toggling
 * their transforms. The first update fills the images and hides the large view; from then on the
 * two click handlers registered in start pass control back and forth, one view growing while the
 * other goes.
 */
#include "_Scripts/CleanerGameplay/IngamePreviewImage.h"

#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace {

void growIn(engine::Transform* t, engine::Ease ease) {
    t->gameObject()->setActive(true);
    // A shrink still running from OpenMinisize has to end here, or its completion would switch off
    // the view that is being opened.
    engine::tweens::kill(t);
    t->setLocalScale({0, 0, 0});
    engine::tweens::scale(t, 1.0f, 0.5f).setEase(ease);
}

}  // namespace

void IngamePreviewImage::start() {
    if (minisize)
        if (auto* button = minisize->gameObject()->getComponent<engine::Button>())
            button->onClick.add(gameObject(), [this] { OpenBigSize(); });
    if (close) close->onClick.add(gameObject(), [this] { OpenMinisize(); });
}

void IngamePreviewImage::update() {
    // The body runs on the first frame and is not repeated: with no manager or level at that
    // moment, the images get a null sprite.
    if (init) return;
    init = true;
    CleanManager* manager = CleanManager::instance();
    const engine::SpritePtr picture = manager && manager->currentLevel ? manager->currentLevel->preview : nullptr;
    for (const auto& image : images)
        if (image) image->setSprite(picture);
    if (bigsize) bigsize->gameObject()->setActive(false);
}

void IngamePreviewImage::OpenBigSize() {
    if (minisize) minisize->gameObject()->setActive(false);
    if (bigsize) growIn(bigsize.get(), engine::Ease::OutBack);
}

void IngamePreviewImage::OpenMinisize() {
    if (bigsize) {
        engine::tweens::kill(bigsize.get());
        engine::Handle<engine::Transform> big(bigsize);
        engine::tweens::scale(bigsize.get(), 0.0f, 0.5f).setEase(engine::Ease::InBack).onComplete([big] {
            if (big) big->gameObject()->setActive(false);
        });
    }
    if (minisize) growIn(minisize.get(), engine::Ease::OutBack);
}
