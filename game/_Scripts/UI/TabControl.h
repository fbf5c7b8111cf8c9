#pragma once
// The decor shop's tab bar: one tab per prop class, the tile tab selected at start.

#include <vector>

#include "_Scripts/Data/Enums.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace engine {
class RectTransform;
}
class EventManager;
class TabBtn;

class TabControl : public engine::Component {
public:
    static constexpr int TabCount = 16;

    // A TabBtn template.
    engine::TemplateRef tabBtnPrefab;
    std::vector<engine::Handle<TabBtn>> tabs;
    // Parent of the tabs.
    engine::Handle<engine::RectTransform> content;
    // Selected and unselected icon of each class, in class order.
    std::vector<engine::SpritePtr> clicked;
    std::vector<engine::SpritePtr> unClick;
    std::vector<engine::SpritePtr> icon;

    // Hub "tabClick".
    void UnClickTabsNotMatchingClass(Zet::PropClass pClass);

protected:
    void start() override;
    void onDestroy() override;

private:
    engine::Handle<EventManager> hub_;
};
