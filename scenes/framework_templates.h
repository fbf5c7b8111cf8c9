#pragma once
// Designer templates of the framework, registered by name so settings assets can name them.

namespace scenes {

// The scene-transition curtain "SceneLoader": an overlay canvas above everything with a black,
// full-screen panel and its "FadeIn" and "FadeOut" animation.
void registerFrameworkTemplates();

}  // namespace scenes
