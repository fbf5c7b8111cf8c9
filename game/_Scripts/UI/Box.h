#pragma once
// The timed gift's box in the house: a press on it, not over the UI, opens the gift.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/input/pointer.h"

class GetItemByTime;

class Box : public engine::Component, public engine::PointerDownHandler {
public:
    engine::Handle<GetItemByTime> item;

    void onPointerDown(engine::PointerEventData& e) override;
};
