#pragma once
// An image drawn only outside a stencil mask: a dark overlay with a hole over the masked element.

#include "engine/ui/image.h"

class CutOutMask : public engine::Image {
public:
    // The stencil comparison "not equal", so pixels inside the mask are skipped.
    static constexpr int kStencilNotEqual = 6;

    // A copy of the base material with "_StencilComp" set to not equal.
    engine::MaterialPtr materialForRendering() const override;
};
