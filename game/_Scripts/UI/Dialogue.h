#pragma once
// The tutorial's typewriter speech box: types its texts one at a time, a click completes the
// text being typed or starts the next one, and after the last it shows the next steps.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}
class MainSceneCamera;

class Dialogue : public engine::Component {
public:
    engine::Handle<engine::Text> textComponent;
    // Seconds per typed step.
    float typingSpeed = 0.05f;
    // Designer-set; the home tutorial may replace entry 0.
    std::vector<std::string> texts;
    int currentTextIndex = 0;
    bool isTyping = false;
    // Shown when the texts are done.
    std::vector<engine::Handle<engine::GameObject>> nextStep;
    // Seconds before the first text types.
    float delay = 0;
    // When set, the box's end focuses the home camera on the tutorial point.
    engine::Handle<MainSceneCamera> mainSceneCamera;

    // Types the text at currentTextIndex, stopping any typing still running first.
    void StartTyping();
    // The box's click: completes the typing text, else types the next, else shows the next steps.
    void Diaglouge();
    // Ends tutorial stage 3 (only at that stage).
    void doneTutorials();

    // The steps a text is typed in: one UTF-8 code point each, a rich-text tag whole.
    static std::vector<std::string_view> TypingSteps(std::string_view text);

protected:
    void start() override;

private:
    engine::Routine Type(std::string text);
    void StopTyping();

    engine::RoutineHandle typingCoroutine;
};
