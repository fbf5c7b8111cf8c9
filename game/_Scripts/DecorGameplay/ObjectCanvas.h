#pragma once
// The option panel of the prop being edited: clear, rotate and place.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

class ObjectCanvas : public engine::Component {
public:
    engine::Handle<engine::Button> clear;
    engine::Handle<engine::Button> rotate;
    engine::Handle<engine::Button> place;
    // Further buttons that act as place buttons.
    std::vector<engine::Handle<engine::Button>> places;

    void Clear();
    void Rotate();
    // Closes the panel when the edited prop can stand here; raises "place" in every case.
    void Place();

protected:
    void onEnable() override;
};
