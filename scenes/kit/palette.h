#pragma once
// The game's one palette and one set of sizes: every scene and template builder picks from here.

#include "engine/core/math.h"

namespace scenes::kit {

// Colours by role.
namespace palette {
inline constexpr engine::Color panel{0.96f, 0.9f, 0.95f, 1};      // light panels and backgrounds
inline constexpr engine::Color accent{0.93f, 0.42f, 0.62f, 1};    // main buttons and selected states
inline constexpr engine::Color gold{0.98f, 0.8f, 0.25f, 1};       // currency and price badges
inline constexpr engine::Color action{0.25f, 0.55f, 0.95f, 1};    // buttons on dark popups
inline constexpr engine::Color dialog{0.12f, 0.12f, 0.2f, 0.95f}; // dark popup panels
inline constexpr engine::Color shade{0, 0, 0, 0.7f};              // strips behind floating text
inline constexpr engine::Color ink{0.19607843f, 0.19607843f, 0.19607843f, 1};  // text on light ground
inline constexpr engine::Color paper{1, 1, 1, 1};                 // text on dark ground
inline constexpr engine::Color white{1, 1, 1, 1};                 // untinted images and icons
inline constexpr engine::Color clear{0, 0, 0, 0};                 // invisible hit areas
inline constexpr engine::Color black{0, 0, 0, 1};                 // curtains
}  // namespace palette

// Text sizes, in canvas units.
namespace text {
inline constexpr int small = 32;   // badges and captions
inline constexpr int body = 40;    // button labels and marks
inline constexpr int large = 48;   // messages and counters
inline constexpr int title = 60;   // popup titles
}  // namespace text

// Widget sizes, in canvas units.
namespace size {
inline constexpr engine::Vec2 button{200, 100};      // buttons in bars and panels
inline constexpr engine::Vec2 wideButton{260, 110};  // the answers of a popup
inline constexpr engine::Vec2 icon{96, 96};          // an icon in a panel
inline constexpr engine::Vec2 cell{300, 300};        // a cell of a costume or prop grid
inline constexpr engine::Vec2 swatch{200, 200};      // a colour sample in a cell
inline constexpr engine::Vec2 character{300, 400};   // a character standing in the interface
inline constexpr engine::Vec2 figure{100, 100};      // the drawn figure inside a fitted frame (the fit scales it)
}  // namespace size

}  // namespace scenes::kit
