/*
 * Gives the image its sprite's native size, but only when its rectangle has a parent.
 */
#include "_Scripts/UI/ResizeImage.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void ResizeImage::start() {
    if (!image) return;
    engine::RectTransform* rect = image->rectTransform();
    if (!rect || !rect->parent()) return;
    image->setNativeSize();
}
