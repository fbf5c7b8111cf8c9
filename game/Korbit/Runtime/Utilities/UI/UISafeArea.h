/*
 * Turns the safe area, given in pixels, into anchors from 0 to 1. Enabling the component runs
 * Refresh, and update repeats it only while _refreshOnUpdate is on. Refresh compares the screen's
 * state with the _last fields and hands a changed area to ApplySafeArea, which callers can also
 * use directly.
 */
#pragma once
// Fits a UI rectangle's anchors to the screen's safe area (the part free of notches).

#include <cmath>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/app.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace framework {

template <Build B>
class UISafeArea : public engine::Component {
public:
    bool _conformX = true;
    bool _conformY = true;
    bool _refreshOnUpdate = false;

    // Applies the safe area when it, the screen size or the orientation changed since last time.
    void Refresh() {
        const engine::Rect safe = engine::Screen::safeArea();
        const engine::Vec2Int size{engine::Screen::width(), engine::Screen::height()};
        const engine::ScreenOrientation orientation = engine::Screen::orientation();
        // The conform flags are not compared, so switching one shows only at the next screen
        // change or direct ApplySafeArea call.
        if (safe == _lastSafeArea && size == _lastScreenSize && orientation == _lastOrientation) return;
        _lastScreenSize = size;
        _lastOrientation = orientation;
        ApplySafeArea(safe);
    }

    void ApplySafeArea(engine::Rect r) {
        // Stored before the flags below alter r, because Refresh compares it with the unaltered
        // area.
        _lastSafeArea = r;
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        if (!_conformX) {
            r.x = 0;
            r.width = width;
        }
        if (!_conformY) {
            r.y = 0;
            r.height = height;
        }
        if (width <= 0 || height <= 0) return;
        // On a 1000 x 2000 screen, an area with y 100 and height 1800 gives y anchors 0.05 and
        // 0.95.
        const engine::Vec2 min{r.x / width, r.y / height};
        const engine::Vec2 max{(r.x + r.width) / width, (r.y + r.height) / height};
        // Not-a-number fails every comparison, so this also refuses it.
        for (float v : {min.x, min.y, max.x, max.y})
            if (!(v >= 0)) return;
        rectTransform().setAnchors(min, max);
    }

    engine::Rect lastSafeArea() const { return _lastSafeArea; }

protected:
    void onEnable() override { Refresh(); }
    void update() override {
        if (_refreshOnUpdate) Refresh();
    }

private:
    engine::RectTransform& rectTransform() {
        // Looked up on first use and then held; the cast gives null for a plain transform, which
        // the next line turns into an error.
        if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
        if (!_rectTransform) throw engine::NullReferenceError("UISafeArea on " + name() + " has no rectangle transform");
        return *_rectTransform;
    }

    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Rect _lastSafeArea{};
    engine::Vec2Int _lastScreenSize{};
    engine::ScreenOrientation _lastOrientation = engine::ScreenOrientation::AutoRotation;
};

}  // namespace framework

namespace Korbit {
using UISafeArea = framework::UISafeArea<framework::KorbitBuild>;
}  // namespace Korbit
