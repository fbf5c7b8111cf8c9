/*
 * Drives the curtain with two tweens, one for the background and one for the icon. StartLoading
 * drops the background and pops the icon, and the end of the icon's tween starts the fill and
 * stores the background's texture offset in the settings. EndLoading reads that offset back, sets
 * the lowered pose and lifts it. Both kill the running tweens before they start new ones, so a
 * lowering and a lifting never pull at the same object.
 */
#include "_Scripts/UI/LoadingUI.h"

#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Ads/AdsHelper.h"
#include "_Scripts/System/AudioController.h"
#include "_Scripts/UI/FillUp.h"
#include "_Scripts/UI/Scroller.h"
#include "engine/store/prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

// Off the top of the screen.
constexpr float kRaisedY = 4500;

// Accepts a text only when the whole of it is one finite number: "0.25" passes, while an empty
// text, "0.25x", "inf" and "nan" are refused.
bool readNumber(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

void LoadingUI::StartLoading(int id) {
    Game::AdsHelper::ShowBannerCollapsible();
    type = id;
    _lowering = true;
    // A load started while the curtain still lifts takes the curtain over from where it is.
    killTweens();
    // The callbacks hold a handle and test it, because the component may be gone by the time a
    // tween ends.
    engine::Handle<LoadingUI> self(this);
    if (engine::RectTransform* rect = background.get()) {
        rect->setAnchoredPosition({rect->anchoredPosition().x, kRaisedY});
        _backgroundTween = engine::tweens::anchorPos(rect, {rect->anchoredPosition().x, 0}, 1.5f);
    }
    if (engine::Image* icon = iconBg.get()) {
        icon->transform()->setLocalScale({0, 0, 0});
        _iconTween = engine::tweens::scale(icon->transform(), 1.0f, 1.0f)
                         .setDelay(0.5f)
                         .setEase(engine::Ease::OutBack)
                         .onComplete([self] {
                             if (!self) return;
                             self->StartIconFill();
                             self->SaveUVRect();
                         });
    } else {
        // 1.5 s equals the icon's 0.5 s delay plus its 1 s pop, so without an icon the fill still
        // starts at the same moment.
        _iconTween = engine::tweens::delayedCall(1.5f, [self] {
                         if (!self) return;
                         self->StartIconFill();
                         self->SaveUVRect();
                     }).setTarget(this);
    }
}

void LoadingUI::EndLoading() {
    // The stored offset and the full icon are put in place first, so the lift starts from a
    // finished curtain instead of an empty icon.
    LoadUVRect();
    if (engine::Image* fill = iconFill.get()) fill->setFillAmount(1);
    killTweens();
    engine::Handle<LoadingUI> self(this);
    if (engine::RectTransform* rect = background.get()) {
        rect->setAnchoredPosition({rect->anchoredPosition().x, 0});
        // The background moves from 0.25 s to 0.9 s and the icon has shrunk by 0.65 s, so hiding
        // the panel at the end of this tween cuts neither short.
        _backgroundTween = engine::tweens::anchorPos(rect, {rect->anchoredPosition().x, kRaisedY}, 0.65f)
                               .setDelay(0.25f)
                               .onComplete([self] {
                                   if (self) self->gameObject()->setActive(false);
                               });
    }
    if (engine::Image* icon = iconBg.get()) {
        icon->transform()->setLocalScale({1, 1, 1});
        _iconTween = engine::tweens::scale(icon->transform(), 0.0f, 0.65f).setEase(engine::Ease::InBack);
    }
}

void LoadingUI::StartIconFill() {
    if (AudioController* audio = AudioController::instance()) audio->Loading();
    if (engine::Image* fill = iconFill.get())
        if (auto* fillUp = fill->getComponent<FillUp>()) fillUp->FillUpICon(type);
}

void LoadingUI::SaveUVRect() {
    engine::RectTransform* rect = background.get();
    auto* raw = rect ? rect->getComponent<engine::RawImage>() : nullptr;
    if (!raw) return;
    engine::Prefs::setString(UVRectKey, fmt::format("{}/{}", raw->uvRect().x, raw->uvRect().y));
}

void LoadingUI::LoadUVRect() {
    const std::string text = engine::Prefs::getString(UVRectKey);
    const auto slash = text.find('/');
    // Exactly one slash is required: "0.25/0.5" goes on to be parsed, while "12" and "1/2/3" are
    // ignored.
    if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos) return;
    float x = 0, y = 0;
    const std::string_view all(text);
    // Both halves are parsed before the image is touched, so a text with one bad half never moves
    // the background along one axis.
    if (!readNumber(all.substr(0, slash), x) || !readNumber(all.substr(slash + 1), y)) return;
    engine::RectTransform* rect = background.get();
    auto* raw = rect ? rect->getComponent<engine::RawImage>() : nullptr;
    auto* scroller = rect ? rect->getComponent<Scroller>() : nullptr;
    if (!raw || !scroller) return;
    engine::Rect uv = raw->uvRect();
    raw->setUvRect({x, y, uv.width, uv.height});
    scroller->Scroll();
}

void LoadingUI::killTweens() {
    _backgroundTween.kill();
    _iconTween.kill();
}
