#pragma once
// The per-scene loading controller: lifts the curtain when its scene is created and lowers it, with
// the target mode's art, to change scene.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

class LoadingUI;

namespace Zet {

class SceneLoading : public engine::Component {
public:
    // The controller created last, null once it is gone.
    static SceneLoading* instance();

    // The mode name the home interstitial carries for a scene's id: "Decor", "Order", "Level",
    // "Dress", "Puzzle", empty for Main and any other value.
    static std::string_view ModeName(int id);

    // Designer-set: the LoadingType of this scene, the curtain, and the art per LoadingType.
    int id = 0;
    engine::Handle<LoadingUI> loading;
    std::vector<engine::SpritePtr> bgSprites;
    std::vector<engine::SpritePtr> icons;
    std::vector<engine::SpritePtr> fills;

    // Lowers the curtain with the art of LoadingType i and loads that mode's scene once the icon has
    // filled; going home also asks for the interstitial "<mode>_GameView_BtnHome". A type outside
    // 0 to 5 is logged and ignored, and so is a call while the curtain is already lowering.
    void StartLoading(int i);

protected:
    // Shows the curtain with this scene's art and lifts it.
    void awake() override;

private:
    // Shows the curtain panel with the art of that type; pictures the lists lack stay as they are.
    void ShowCurtain(int type);
};

}  // namespace Zet
