#pragma once
// Lifts a held piece's sprites and label above everything else, and lowers them again.

#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

namespace Game {

class BlockSortingOrder : public engine::Component {
public:
    static constexpr int s_heighestOrder = 1000;

    // Adds (on) or takes away (off) s_heighestOrder, once per change.
    void SetHeighest(bool on);
    bool isHeighest() const { return _isHeighest; }

    engine::Handle<engine::Text> _textName;

protected:
    void start() override;

private:
    void Collect();
    std::vector<engine::Handle<engine::SpriteRenderer>> _renderers;
    bool _collected = false;
    bool _isHeighest = false;
};

}  // namespace Game
