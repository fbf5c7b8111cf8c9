#pragma once
// The first scene of the build: the SDK's splash object and its persistent holder.

namespace scenes {
void buildSplashScene();
}
