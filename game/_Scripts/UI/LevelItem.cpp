/*
 * Gives the leading star images the earned sprite or hides them all; null images and surplus stars
 * are skipped.
 */
#include "_Scripts/UI/LevelItem.h"

#include "engine/ui/image.h"

void LevelItem::Init(int star) {
    for (int i = 0; i < star && i < static_cast<int>(stars.size()); ++i)
        if (const auto& image = stars[static_cast<std::size_t>(i)]) image->setSprite(activeStar);
}

void LevelItem::OffStar() {
    for (const auto& image : stars)
        if (image) image->gameObject()->setActive(false);
}
