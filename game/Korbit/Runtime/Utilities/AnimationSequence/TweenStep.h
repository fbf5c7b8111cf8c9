#pragma once
// What the designer step lists share: the placement and settings of a step's tween in a sequence
// (one applier for every step family), and their type-tagged JSON form.
//
//   [{"type": "CCollectStepActionScale", "_addType": "Join", "_duration": 0.2, "_ease": "OutBack",
//     "_value": [1.2, 1.2, 1]}, {"type": "CCollectStepInterval", "_duration": 0.1}]

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/tween/tweens.h"

namespace framework {

// Where a step's tween goes: after everything so far, beside the previous item, or at a time.
enum class StepAddType { Append = 0, Join = 1, Insert = 2 };

// The tween settings of an action step.
struct TweenStepSettings {
    StepAddType _addType = StepAddType::Append;
    float _insertTime = 0;
    float _duration = 1;
    engine::Ease _ease = engine::Ease::Linear;
    engine::UpdateType _updateType = engine::UpdateType::Normal;
    bool _isIndependentUpdate = false;
    int _loopTime = 0;
    engine::LoopType _loopType = engine::LoopType::Restart;

    // Gives the tween the ease, update settings and loops, then places it by _addType.
    void Apply(engine::Sequence& sequence, engine::Tween tween) const;
};

// Places a tween by add type (the reset tween of a preview uses the same place).
void PlaceInSequence(engine::Sequence& sequence, engine::Tween tween, StepAddType addType, float insertTime);

// Seconds a speed-based step takes to cover the distance; a zero or negative speed finishes at once.
float SpeedBasedDuration(float distance, float speed);

// JSON readers of the step fields; a missing key keeps the current value, a bad one throws.
namespace step_json {
void Read(const nlohmann::json& j, std::string_view key, float& out);
void Read(const nlohmann::json& j, std::string_view key, int& out);
void Read(const nlohmann::json& j, std::string_view key, bool& out);
void Read(const nlohmann::json& j, std::string_view key, engine::Vec2& out);
void Read(const nlohmann::json& j, std::string_view key, engine::Vec3& out);
void Read(const nlohmann::json& j, std::string_view key, engine::Color& out);
void Read(const nlohmann::json& j, std::string_view key, engine::Ease& out);
void Read(const nlohmann::json& j, std::string_view key, engine::LoopType& out);
void Read(const nlohmann::json& j, std::string_view key, engine::UpdateType& out);
void Read(const nlohmann::json& j, std::string_view key, engine::RotateMode& out);
void Read(const nlohmann::json& j, std::string_view key, engine::PathType& out);
void Read(const nlohmann::json& j, std::string_view key, StepAddType& out);
void Read(const nlohmann::json& j, std::string_view key, std::vector<engine::Vec3>& out);
void Read(const nlohmann::json& j, TweenStepSettings& out);
// Visits each item of a JSON array with its "type" tag (empty when missing); null visits nothing,
// anything else throws std::invalid_argument.
void ForEachTagged(const nlohmann::json& list,
                   const std::function<void(const std::string& tag, const nlohmann::json& item)>& visit);
}  // namespace step_json

// The concrete step types of one family by their "type" tag.
template <class Base>
class StepTypes {
public:
    using Make = std::function<std::shared_ptr<Base>(const nlohmann::json&)>;

    // A maker that default-constructs T and reads it with its ReadJson.
    template <class T>
    static std::pair<std::string, Make> Of(std::string tag) {
        return {std::move(tag), [](const nlohmann::json& j) {
                    auto step = std::make_shared<T>();
                    step->ReadJson(j);
                    return std::shared_ptr<Base>(std::move(step));
                }};
    }

    explicit StepTypes(std::vector<std::pair<std::string, Make>> makers) : makers_(std::move(makers)) {}

    // The steps of a JSON array, in order; an unknown or missing tag throws std::invalid_argument.
    std::vector<std::shared_ptr<Base>> ReadList(const nlohmann::json& list) const {
        std::vector<std::shared_ptr<Base>> out;
        step_json::ForEachTagged(list, [&](const std::string& tag, const nlohmann::json& item) {
            const Make* make = find(tag);
            if (!make) throw std::invalid_argument("Unknown step type \"" + tag + "\"");
            out.push_back((*make)(item));
        });
        return out;
    }

private:
    const Make* find(const std::string& tag) const {
        for (const auto& [name, make] : makers_)
            if (name == tag) return &make;
        return nullptr;
    }
    std::vector<std::pair<std::string, Make>> makers_;
};

}  // namespace framework
