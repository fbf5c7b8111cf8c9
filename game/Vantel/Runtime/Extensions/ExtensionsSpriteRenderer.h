#pragma once
// Sprite renderer conveniences of the Vantel build: the alpha only, without the drawn-size tweens.

#include "Korbit/Runtime/Extensions/ExtensionsSpriteRenderer.h"

namespace Vantel::ExtensionsSpriteRenderer {
using ::framework::ExtensionsSpriteRenderer::SetAlpha;
}
