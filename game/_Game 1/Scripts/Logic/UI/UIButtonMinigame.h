#pragma once
// A button of the host's menu: shows its mini-game's icon and, on a click, asks for that mini-game.

#include <memory>

#include "Korbit/Runtime/Utilities/UI/UIButtonBase.h"
#include "_Game 1/Scripts/Factory/MinigameConfig.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace Game {

class UIButtonMinigame : public Korbit::UIButtonBase {
public:
    engine::Handle<engine::Image> _imgIcon;
    std::shared_ptr<const MinigameConfig> _config;

    void Init(std::shared_ptr<const MinigameConfig> config);
    // The icon shows the entry's SprIcon.
    void UpdateGUI();

protected:
    // Posts EventMinigamePlay with the entry.
    void Button_OnClick() override;
};

}  // namespace Game
