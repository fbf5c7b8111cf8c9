#pragma once
// The target picture of a cleaning level: a small view that opens a large one.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class IngamePreviewImage : public engine::Component {
public:
    engine::Handle<engine::Transform> bigsize;
    engine::Handle<engine::Transform> minisize;
    engine::Handle<engine::Button> close;
    std::vector<engine::Handle<engine::Image>> images;
    // The pictures have taken the level's preview.
    bool init = false;

    void OpenBigSize();
    void OpenMinisize();

protected:
    void start() override;
    void update() override;
};
