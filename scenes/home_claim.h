#pragma once
// The home screen's gem badge and the claim effect that flies reward icons to it after a win.

namespace engine {
class RectTransform;
}
class UIClaimEffect;

namespace scenes {

UIClaimEffect* addHomeClaimEffect(engine::RectTransform* screen);

}  // namespace scenes
