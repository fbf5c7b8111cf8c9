#pragma once
// Sizes an image to its sprite's native size when it starts.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

class ResizeImage : public engine::Component {
public:
    engine::Handle<engine::Image> image;

protected:
    void start() override;
};
