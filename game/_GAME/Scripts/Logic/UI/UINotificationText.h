#pragma once
// The toast: one line of text that pops up, rises, holds and fades, reused for every message.

#include <string>

#include "Vantel/Runtime/Mono/MonoCached.h"
#include "engine/core/core.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace Game {
inline namespace OnVantel {

class UINotificationText : public Vantel::MonoCached {
public:
    // Shows the message on the run's toast, made from FactoryPrefab.uiNotificationText on first
    // use and put on top of the popup root; a push while it shows restarts it with the new text.
    static void Push(const std::string& msg);

    // Sets the text and plays the toast from the start.
    void Show(const std::string& msg);

    // The moving part's text; the object carries a canvas group and the moving part as its first child.
    engine::Handle<engine::Text> _txtMain;
    float _fadeInDuration = 0.35f;
    float _scaleDuration = 0.25f;
    engine::Ease _scaleEase = engine::Ease::Linear;
    // Start (x) and end (y) height of the text, as fractions of the toast's own height.
    engine::Vec2 _anchorY{0.7f, 0.75f};
    float _moveDuration = 0.4f;
    engine::Ease _moveEase = engine::Ease::Linear;
    float _fadeOutDelay = 0.5f;
    float _fadeOutDuration = 0.9f;

    const engine::Sequence& sequence() const { return _sequence; }

protected:
    void onDestroy() override { _sequence.kill(); }

private:
    void BuildSequence();

    engine::Sequence _sequence;
};

}  // namespace OnVantel
}  // namespace Game
