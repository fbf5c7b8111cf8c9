// The end of a cleaning level: the star count at the done button, the win screen with its
// screenshot, and the way home.

#include <fmt/format.h>

#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_Scripts/CleanerGameplay/CleanCanvasManager.h"
#include "_Scripts/CleanerGameplay/CleanManager.h"
#include "_Scripts/CleanerGameplay/CleanWin.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/CleanerGameplay/LevelModule.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/SceneLoading.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/png.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"

// Ends the level. The stars come from the rightPlace flag of the room's decorations, not from the
// marker list; with no room nothing counts as misplaced and the result is 5 stars. The star count
// must be known before the win screen is set up, and the gem reward is drawn last from that
// count's range.
void CleanManager::StarCount() {
    Game::AdsHelper::ShowInterstitial("Order_Gameplay_BtnDone");
    // Markers are hidden first because SetUpWinCanvasNotice renders the room picture, which would
    // otherwise show them.
    for (const auto& marker : dot)
        if (marker) marker->setActive(false);
    int misplaced = 0;
    if (LevelModule* room = curLevel.get())
        for (const auto& item : room->decorations)
            if (item && !item->rightPlace) ++misplaced;
    star = CleanWin::Stars(misplaced);
    SetUpWinCanvasNotice(star);
    if (DataManager* store = dataManager.get()) {
        // The two stores treat a replay differently. levelStar keeps the best count, while
        // try_emplace writes only when the id is absent and so keeps the first. Winning with 3
        // stars and later with 5 leaves 5 in levelStar and 3 in modeLevelData.
        CleanWin::KeepBest(store->levelStar, curlevel, star);
        store->modeLevelData.try_emplace(curlevel, star);
    }
    // The upper bound is excluded, so 5 stars with the range {35, 43} give 35 to 42 gems.
    const CleanWin::GemRange range = CleanWin::Gems(star);
    winGemReward = engine::Random::range(range.low, range.high);
}

// The picture is taken before the win screen appears and before the visitor is turned and sent
// walking, so it shows the room as the player left it.
void CleanManager::SetUpWinCanvasNotice(int starCount) {
    TakeScreenshot(CleanWin::ScreenshotSize, CleanWin::ScreenshotSize);
    if (CleanCanvasManager* c = canvas.get()) c->ShowStar(starCount);
    if (winCanvas) winCanvas->setActive(true);
    if (parent) parent->setActive(false);
    if (Game::Character* visitor = character.get()) {
        engine::Transform* t = visitor->transform();
        const engine::Vec3 scale = t->localScale();
        // Negating x turns the visitor to face the other way and keeps its size.
        t->setLocalScale({-scale.x, scale.y, scale.z});
        engine::SkeletonRenderer* skeleton = visitor->skeletonAnimation();
        if (skeleton && skeleton->animationState()) skeleton->animationState()->setAnimation(0, "Move", true);
        const engine::Vec3 at = t->position();
        // The walk ends about 3 s from now, 2 s of delay plus 1 s of movement. The callback
        // therefore holds a handle and does nothing if the visitor is gone by then.
        engine::Handle<Game::Character> held(visitor);
        engine::tweens::move(t, {5.15f, at.y, at.z}, 1.0f).setDelay(2.0f).onComplete([held] {
            if (!held) return;
            engine::SkeletonRenderer* s = held->skeletonAnimation();
            if (s && s->animationState()) s->animationState()->setAnimation(0, "Happy", true);
        });
    }
}

void CleanManager::TakeScreenshot(int width, int height) {
    engine::Camera* camera = captureCamera.get();
    if (!camera) {
        // Without a camera there is neither a preview nor a file, but the caller still goes on to
        // show the win screen.
        engine::Log::error(fmt::format("{}: no capture camera for the level screenshot", gameObject()->name()));
        return;
    }
    auto target = std::make_shared<engine::RenderTexture>(width, height, 24);
    camera->setTargetTexture(target);
    camera->render();
    // readPixels copies from the active render target, so the offscreen one is made active for the
    // copy and the previous one is put back afterwards. Leaving it active would redirect later
    // reads and drawing.
    engine::RenderTexture* before = engine::RenderTexture::active();
    engine::RenderTexture::setActive(target.get());
    auto shot = std::make_shared<engine::Texture>("LevelScreenshot", width, height, engine::TextureFormat::RGB24);
    shot->readPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    shot->apply();
    engine::RenderTexture::setActive(before);
    // Detaches the offscreen target so that the camera stops rendering into it.
    camera->setTargetTexture(nullptr);
    if (engine::Image* picture = preview.get())
        picture->setSprite(engine::Sprite::create(shot, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f}));
    // A picture that cannot be written costs the level-list its thumbnail, not the win.
    const auto file = CleanWin::ScreenshotPath(curlevel);
    std::string error;
    if (!engine::png::save(*shot, file, &error))
        engine::Log::error(fmt::format("The level screenshot {} could not be written: {}", file.string(), error));
}

// Records the win and then starts loading the main scene. The preference and both log calls come
// before the load, so they are done even when there is no loading controller; in that case the
// error is logged and the player stays on this screen.
void CleanManager::Win() {
    engine::Prefs::setInt("WinEffect", 1);
    Velto::VeltoSdk::LogPlay(Velto::GameLoggerLevelPlayState::WIN, {std::string("level"), curlevel});
    Velto::FirebaseManager::Log("done_Level_" + std::to_string(curlevel));
    if (Zet::SceneLoading* loading = Zet::SceneLoading::instance())
        loading->StartLoading(static_cast<int>(Zet::LoadingType::Main));
    else
        engine::Log::error(fmt::format("{}: no loading controller to go home with", gameObject()->name()));
}
