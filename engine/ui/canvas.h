#pragma once
// Canvases: the roots of UI trees, laid over the screen, in front of a camera or in the world, and
// the scaler that sizes a screen canvas from a reference resolution.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    // The camera of a camera canvas (none: it behaves as an overlay) and the event camera of a
    // world canvas (none: the main camera).
    Camera* worldCamera() const { return worldCamera_.get(); }
    void setWorldCamera(Camera* camera);
    // Distance in front of the camera at which a camera canvas stands.
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d);

    // Drawing order among canvases: higher on top. A nested canvas takes its parent's unless it
    // overrides sorting.
    int sortingOrder() const;
    void setSortingOrder(int order) { sortingOrder_ = order; }
    int sortingLayerID() const { return sortingLayerID_; }
    void setSortingLayerID(int id) { sortingLayerID_ = id; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }

    // UI units to screen pixels on a screen canvas (set by its scaler when it has one).
    float scaleFactor() const;
    void setScaleFactor(float factor);
    // Sprite pixels per UI unit at scale 1, for native sizes.
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; SceneChanges::note(); }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera that screen points are seen through: null for an overlay.
    Camera* eventCamera() const;
    // The render mode in effect: a camera canvas without camera is drawn as an overlay.
    RenderMode effectiveRenderMode() const;
    RectTransform* rectTransform() const;

    // Fits a root screen canvas to the screen (or its camera's view) now; the engine does it each
    // frame and before each raycast.
    void refresh();

    void onEnable() override;
    void onDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
};

// Sizes a screen canvas: a constant scale, or the screen matched against a reference resolution.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(ScaleMode mode) { mode_ = mode; }
    // The factor of constant pixel size mode.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f) { scaleFactor_ = f; }
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; }
    ScreenMatchMode screenMatchMode() const { return match_; }
    void setScreenMatchMode(ScreenMatchMode m) { match_ = m; }
    // 0 matches the width, 1 the height, between them a blend in log scale.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    // The canvas scale for a screen (or camera view) of this size in pixels.
    float scaleFor(Vec2 screenSize) const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vec2 reference_{800, 600};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
