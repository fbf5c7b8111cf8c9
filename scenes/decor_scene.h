#pragma once
// The decoration scene: the opened rooms rebuilt from the saved layouts, the prop shop, and the
// save, clear-all and leave buttons.

#include <string_view>

namespace scenes {

inline constexpr std::string_view kDecorScene = "DecorScene";
// Template names.
inline constexpr const char* kDecorItemTemplate = "Decor/Item";
inline constexpr const char* kDecorTabTemplate = "Decor/Tab";
inline constexpr const char* kDecorOptionPanelTemplate = "Decor/OptionPanel";
inline constexpr const char* kDecorTapEffectTemplate = "Decor/TapEffect";
// Gems the popup's gem offer gives for one rewarded ad.
inline constexpr int kDecorAdGems = 100;

// Registers the shop's item and tab templates, the option panel and the tap effect.
void registerDecorTemplates();

void buildDecorScene();

}  // namespace scenes
