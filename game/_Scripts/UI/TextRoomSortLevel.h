#pragma once
// A label showing the puzzle's level ("Level" translated, a space, the level number) once it starts.

#include "engine/core/object.h"
#include "engine/ui/text.h"

class TextRoomSortLevel : public engine::Component {
public:
    engine::Handle<engine::Text> text;

protected:
    void start() override;
};
