#pragma once
// The home menu: notices of new props and outfits, and the settings panel.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine
class DataManager;

class MenuCanvas : public engine::Component {
public:
    // Shows the dimming and pops the settings panel in.
    void OpenSetting();
    // Fades the dimming out and shrinks the panel away.
    void CloseSetting();

    engine::Handle<engine::Image> bg;
    engine::Handle<engine::Transform> popUp;
    engine::Handle<engine::GameObject> newDecorNotice;
    engine::Handle<engine::GameObject> newDressNotice;
    engine::Handle<DataManager> data;

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::Tween _fade;
    engine::Tween _scale;
};
