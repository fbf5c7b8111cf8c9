/*
 * Covers scene changes with a curtain whose pictures depend on the loading type. When a scene is
 * created, awake() shows the curtain with that scene's own art and lifts it; StartLoading() shows
 * the target's art and hands the type to LoadingUI, which does the loading. Both go through
 * ShowCurtain(), which expects the curtain to have been checked already.
 */
#include "_Scripts/System/SceneLoading.h"

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/UI/LoadingUI.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace Zet {
namespace {

struct SceneLoadingStatics {
    engine::Handle<SceneLoading> instance;
};

SceneLoadingStatics& statics() { return engine::Engine::current().perRun<SceneLoadingStatics>(); }

bool isLoadingType(int type) { return type >= 0 && type < static_cast<int>(EnumNames<LoadingType>::names.size()); }

// The art lists may be shorter than the list of types; a missing entry gives null, and callers
// then keep the old picture.
engine::SpritePtr artAt(const std::vector<engine::SpritePtr>& list, int type) {
    return type >= 0 && type < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(type)] : nullptr;
}

void showPicture(engine::Image* image, const engine::SpritePtr& sprite) {
    if (!image || !sprite) return;
    image->setSprite(sprite);
    // The size is taken after the new sprite is set, so that it fits this picture and not the last
    // one.
    image->setNativeSize();
}

}  // namespace

SceneLoading* SceneLoading::instance() { return statics().instance.get(); }

std::string_view SceneLoading::ModeName(int id) {
    switch (static_cast<LoadingType>(id)) {
        case LoadingType::Decor: return "Decor";
        case LoadingType::Cleaner: return "Order";
        case LoadingType::Level: return "Level";
        case LoadingType::Dress: return "Dress";
        case LoadingType::Puzzle: return "Puzzle";
        default: return "";
    }
}

void SceneLoading::awake() {
    statics().instance = this;
    LoadingUI* curtain = loading.get();
    if (!curtain) {
        engine::Log::error(fmt::format("SceneLoading on {} has no curtain", gameObject()->name()));
        return;
    }
    // A wrong id is only logged here: the curtain must still lift, or it would keep covering the
    // scene.
    if (!isLoadingType(id)) engine::Log::error(fmt::format("SceneLoading: scene id {} is no loading type; the curtain lifts without art", id));
    ShowCurtain(id);
    curtain->EndLoading();
}

void SceneLoading::StartLoading(int i) {
    if (!isLoadingType(i)) {
        engine::Log::error(fmt::format("SceneLoading: {} is no loading type; nothing is loaded", i));
        return;
    }
    LoadingUI* curtain = loading.get();
    if (!curtain) {
        engine::Log::error(fmt::format("SceneLoading on {} has no curtain", gameObject()->name()));
        return;
    }
    // A second tap while the curtain falls would start a second load over the first.
    if (curtain->isLowering()) return;
    ShowCurtain(i);
    curtain->StartLoading(i);
    // The name uses id, the scene being left, not the target i: going home from the Cleaner scene
    // gives "Order_GameView_BtnHome".
    if (static_cast<LoadingType>(i) == LoadingType::Main)
        Game::AdsHelper::ShowInterstitial(std::string(ModeName(id)) + "_GameView_BtnHome");
}

void SceneLoading::ShowCurtain(int type) {
    LoadingUI* curtain = loading.get();
    // The panel is activated before the type is checked, so an unknown type still gets a working
    // curtain, with the pictures it had.
    curtain->gameObject()->setActive(true);
    if (!isLoadingType(type)) return;
    if (engine::RectTransform* background = curtain->background.get()) {
        if (engine::SpritePtr picture = artAt(bgSprites, type)) {
            // The background may be either image kind: a RawImage takes the sprite's texture, an
            // Image the sprite itself.
            if (auto* raw = background->getComponent<engine::RawImage>()) raw->setTexture(picture->texture());
            else if (auto* image = background->getComponent<engine::Image>()) image->setSprite(picture);
        }
    }
    showPicture(curtain->iconBg.get(), artAt(icons, type));
    showPicture(curtain->iconFill.get(), artAt(fills, type));
}

}  // namespace Zet
