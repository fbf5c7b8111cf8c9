#pragma once
// The win screen's plain reward label: the drawn gem reward, read when it starts.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class Btn_EarnCash : public engine::Component {
public:
    int gem = 0;
    engine::Handle<engine::Text> gemtxt;

protected:
    void start() override;
};
