/*
 * Converts between the size of the area a camera shows and the setting that produces it: half the
 * height for orthographic cameras, the vertical field of view for perspective ones. Widths are
 * reached through the aspect, so a result holds only until the aspect changes. Only SetWidth and
 * SetHeight alter the camera.
 */
#include "Korbit/Runtime/Extensions/ExtensionsCamera.h"

#include <cmath>

#include "engine/core/transform.h"

namespace framework::ExtensionsCameraOrthographic {
void SetWidth(engine::Camera& camera, float width) { camera.setOrthographicSize(GetOrthoSizeFromWidth(camera, width)); }
// A width of 16 at aspect 1.6 is a height of 10, so the size is 5.
float GetOrthoSizeFromWidth(const engine::Camera& camera, float width) { return width / camera.aspect() * 0.5f; }
void SetHeight(engine::Camera& camera, float height) { camera.setOrthographicSize(GetOrthoSizeFromHeight(camera, height)); }
float GetOrthoSizeFromHeight(const engine::Camera&, float height) { return height * 0.5f; }
float GetHeight(const engine::Camera& camera) { return 2.0f * camera.orthographicSize(); }
float GetWidth(const engine::Camera& camera) { return 2.0f * camera.orthographicSize() * camera.aspect(); }
// The four edges are offsets along the world axes, so they fit a camera that is not rotated.
float Top(const engine::Camera& camera) { return camera.transform()->position().y + camera.orthographicSize(); }
float Bottom(const engine::Camera& camera) { return camera.transform()->position().y - camera.orthographicSize(); }
float Right(const engine::Camera& camera) { return camera.transform()->position().x + GetWidth(camera) / 2.0f; }
float Left(const engine::Camera& camera) { return camera.transform()->position().x - GetWidth(camera) / 2.0f; }
}  // namespace framework::ExtensionsCameraOrthographic

namespace framework::ExtensionsCameraPerspective {
engine::Vec2 SizeAtDistance(const engine::Camera& camera, float distance) {
    // Half the angle and the distance form a right triangle whose far side is half the height: 90
    // degrees at distance 5 shows a height of 10.
    float height = 2.0f * std::fabs(distance) * std::tan(camera.fieldOfView() * 0.5f * engine::kDeg2Rad);
    return {height * camera.aspect(), height};
}
float SizeWidthAtDistance(const engine::Camera& camera, float distance) { return SizeAtDistance(camera, distance).x; }
float SizeHeightAtDistance(const engine::Camera& camera, float distance) { return SizeAtDistance(camera, distance).y; }
float FOVFitWidthAtDistance(const engine::Camera& camera, float width, float distance) {
    // The width is first turned into the matching height, because the angle is vertical.
    return 2.0f * std::atan(width / camera.aspect() / (2.0f * std::fabs(distance))) * engine::kRad2Deg;
}
float FOVFitHeightAtDistance(const engine::Camera&, float height, float distance) {
    return 2.0f * std::atan(height / (2.0f * std::fabs(distance))) * engine::kRad2Deg;
}
float FOVFitRectAtDistance(const engine::Camera& camera, engine::Vec2 size, float distance) {
    float d = std::fabs(distance);
    float heightFit = 2.0f * std::atan(size.y / (2.0f * d)) * engine::kRad2Deg;
    float fov = size.x >= size.y ? FOVFitWidthAtDistance(camera, size.x, d) : heightFit;
    // A wide rectangle can still be too tall once fitted by width. For 3 by 2 at distance 1 and
    // aspect 2, the width needs about 74 degrees, which shows a height of only 1.5, so the 90
    // degrees of the height fit are returned.
    if (size.y > 2.0f * d * std::tan(fov * 0.5f * engine::kDeg2Rad)) return heightFit;
    return fov;
}
}  // namespace framework::ExtensionsCameraPerspective
