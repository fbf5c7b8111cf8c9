#pragma once
// An observable value: a change raises the changed event (and, in the Korbit build, a
// before-change event first); setting the value it already holds raises nothing.

#include <nlohmann/json.hpp>

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "engine/core/event.h"

namespace framework {

template <class T, bool Enabled>
struct BeforeChangeEvent {};

template <class T>
struct BeforeChangeEvent<T, true> {
    // Raised with the old value just before a change.
    engine::Event<T> eventValueBeforeChange;
};

template <Build B, class T>
class ObservableValue : public BeforeChangeEvent<T, B::HasBeforeChangeEvent> {
public:
    explicit ObservableValue(T defaultValue) : _value(std::move(defaultValue)) {}

    const T& value() const { return _value; }
    // Listeners run in the order added; one that sets the value again re-enters at once.
    void setValue(T next) {
        if (next == _value) return;
        if constexpr (B::HasBeforeChangeEvent) this->eventValueBeforeChange.raise(_value);
        _value = std::move(next);
        eventValueChanged.raise(_value);
    }

    // Raised with the new value just after a change.
    engine::Event<T> eventValueChanged;

    // Stored in a block as an object holding "_value"; listeners are never stored.
    friend void to_json(nlohmann::json& j, const ObservableValue& v) { j = nlohmann::json{{"_value", v._value}}; }
    friend void from_json(const nlohmann::json& j, ObservableValue& v) { j.at("_value").get_to(v._value); }

private:
    T _value;
};

}  // namespace framework

namespace Korbit {
template <class T>
using CValue = framework::ObservableValue<framework::KorbitBuild, T>;
}
