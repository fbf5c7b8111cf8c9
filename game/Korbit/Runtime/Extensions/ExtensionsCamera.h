#pragma once
// Sizing helpers for cameras: orthographic sizes from visible widths and heights, the visible
// edges, and perspective sizes and fields of view at a distance.

#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace framework::ExtensionsCameraOrthographic {
// Size s is half the visible height; the visible width is 2s times the aspect.
void SetWidth(engine::Camera& camera, float width);
float GetOrthoSizeFromWidth(const engine::Camera& camera, float width);
void SetHeight(engine::Camera& camera, float height);
float GetOrthoSizeFromHeight(const engine::Camera& camera, float height);
float GetHeight(const engine::Camera& camera);
float GetWidth(const engine::Camera& camera);
float Top(const engine::Camera& camera);
float Bottom(const engine::Camera& camera);
float Right(const engine::Camera& camera);
float Left(const engine::Camera& camera);
}  // namespace framework::ExtensionsCameraOrthographic

namespace framework::ExtensionsCameraPerspective {
// Distances are taken as absolute values; angles are degrees.
engine::Vec2 SizeAtDistance(const engine::Camera& camera, float distance);
float SizeWidthAtDistance(const engine::Camera& camera, float distance);
float SizeHeightAtDistance(const engine::Camera& camera, float distance);
float FOVFitWidthAtDistance(const engine::Camera& camera, float width, float distance);
float FOVFitHeightAtDistance(const engine::Camera& camera, float height, float distance);
// The field of view that shows the rectangle; a rectangle taller than wide is fitted by its height.
float FOVFitRectAtDistance(const engine::Camera& camera, engine::Vec2 size, float distance);
}  // namespace framework::ExtensionsCameraPerspective

namespace Korbit {
namespace ExtensionsCameraOrthographic = framework::ExtensionsCameraOrthographic;
namespace ExtensionsCameraPerspective = framework::ExtensionsCameraPerspective;
}  // namespace Korbit
