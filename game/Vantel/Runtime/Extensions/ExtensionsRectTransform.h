#pragma once
// UI rectangle conveniences of the Vantel build: the Korbit family without ToScreen.

#include "Korbit/Runtime/Extensions/ExtensionsRectTransform.h"

namespace Vantel::ExtensionsRectTransform {
using ::framework::ExtensionsRectTransform::GetPixelPerUnit;
using ::framework::ExtensionsRectTransform::GetUnitPerPixel;
using ::framework::ExtensionsRectTransform::SetAnchoredPositionX;
using ::framework::ExtensionsRectTransform::SetAnchoredPositionY;
using ::framework::ExtensionsRectTransform::SetHeight;
using ::framework::ExtensionsRectTransform::SetWidth;
using ::framework::ExtensionsRectTransform::StretchByParent;
using ::framework::ExtensionsRectTransform::TranslateX;
using ::framework::ExtensionsRectTransform::TranslateXY;
using ::framework::ExtensionsRectTransform::TranslateY;
}  // namespace Vantel::ExtensionsRectTransform
