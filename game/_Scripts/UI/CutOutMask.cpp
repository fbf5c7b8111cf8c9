/*
 * Changes a fresh copy on each call, so whatever shares the base material keeps its own stencil
 * test.
 */
#include "_Scripts/UI/CutOutMask.h"

#include <memory>

engine::MaterialPtr CutOutMask::materialForRendering() const {
    auto material = std::make_shared<engine::Material>(*engine::Image::materialForRendering());
    material->setInt("_StencilComp", kStencilNotEqual);
    return material;
}
