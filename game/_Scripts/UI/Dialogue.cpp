/*
 * Types a list of texts into a label step by step from a routine, and lets one click handler
 * finish the text, start the next or end the box. start() schedules the first text and wires the
 * click. currentTextIndex names the text being typed, or the next one when idle; it moves on once
 * per text, either at the end of Type or in Diaglouge when a click cuts the typing short.
 */
#include "_Scripts/UI/Dialogue.h"

#include <algorithm>

#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"
#include "_Scripts/System/MainSceneCamera.h"
#include "engine/core/transform.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace {

constexpr const char* kFirstText = "StartTyping";

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::vector<std::string_view> Dialogue::TypingSteps(std::string_view text) {
    std::vector<std::string_view> steps;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        if (text[i] == '<') {
            // A tag typed letter by letter would show as text until its '>' arrived.
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) length = close - i + 1;
        }
        // A sequence cut off by the end of the text gives just the bytes left: a final lone 0xE2
        // announces 3 bytes but becomes a step of 1.
        length = std::min(length, text.size() - i);
        steps.push_back(text.substr(i, length));
        i += length;
    }
    return steps;
}

void Dialogue::start() {
    if (textComponent) textComponent->setText("");
    invoke(kFirstText, delay, [this] { StartTyping(); });
    if (auto* button = getComponent<engine::Button>()) button->onClick.add(this, &Dialogue::Diaglouge);
}

void Dialogue::StopTyping() {
    if (typingCoroutine) stopRoutine(typingCoroutine);
    typingCoroutine = {};
}

void Dialogue::StartTyping() {
    // A click before the delayed first text starts it early; the delayed call must not start it again.
    cancelInvoke(kFirstText);
    StopTyping();
    if (currentTextIndex < 0 || currentTextIndex >= static_cast<int>(texts.size())) return;
    typingCoroutine = startRoutine(Type(texts[static_cast<std::size_t>(currentTextIndex)]));
}

// Takes the text by value because the steps are views into it and must stay valid across the
// waits.
engine::Routine Dialogue::Type(std::string text) {
    isTyping = true;
    if (textComponent) textComponent->setText("");
    for (std::string_view step : TypingSteps(text)) {
        if (textComponent) textComponent->setText(textComponent->text() + std::string(step));
        co_await engine::Wait::seconds(typingSpeed);
    }
    isTyping = false;
    ++currentTextIndex;
    typingCoroutine = {};
}

void Dialogue::Diaglouge() {
    // The stopped routine never reaches its own increment, so the index moves on here: a click
    // while index 1 types shows that text whole and leaves index 2 for the next click.
    if (isTyping) {
        StopTyping();
        if (textComponent && currentTextIndex >= 0 && currentTextIndex < static_cast<int>(texts.size()))
            textComponent->setText(texts[static_cast<std::size_t>(currentTextIndex)]);
        isTyping = false;
        ++currentTextIndex;
        return;
    }
    if (currentTextIndex < static_cast<int>(texts.size())) {
        StartTyping();
        return;
    }
    // With no texts at all, the first click lands here while the delayed start may still be
    // pending.
    cancelInvoke(kFirstText);
    for (const auto& step : nextStep)
        if (step) step->setActive(true);
    if (mainSceneCamera) {
        mainSceneCamera->FocusTutorial3();
        if (engine::Transform* parent = transform()->parent()) parent->gameObject()->setActive(false);
    } else {
        gameObject()->setActive(false);
    }
}

void Dialogue::doneTutorials() {
    if (engine::Prefs::getInt("Tutorial") != 3) return;
    Velto::FirebaseManager::Log("done_Tut3");
    engine::Prefs::setInt("Tutorial", 4);
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->setActive(false);
}
