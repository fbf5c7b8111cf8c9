/*
 * Puts finished tweens into a sequence and reads step fields from JSON. The readers share one
 * rule: a missing key leaves the field as it is, so defaults set in the step classes survive,
 * while a value of the wrong kind throws. Enum fields go through one lookup that accepts names or
 * numbers, and vectors and colours through one length check. Step loading calls these readers
 * first; Apply uses the resulting settings later, when the sequence is built.
 */
#include "Korbit/Runtime/Utilities/AnimationSequence/TweenStep.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/json_number.h"

namespace framework {

// The insert time counts only for Insert; Append and Join ignore it. A value outside the three
// places nothing.
void PlaceInSequence(engine::Sequence& sequence, engine::Tween tween, StepAddType addType, float insertTime) {
    switch (addType) {
    case StepAddType::Append: sequence.append(tween); break;
    case StepAddType::Join: sequence.join(tween); break;
    case StepAddType::Insert: sequence.insert(insertTime, tween); break;
    }
}

// Ease, update mode and loops are set while the tween still stands alone; placing it comes last.
void TweenStepSettings::Apply(engine::Sequence& sequence, engine::Tween tween) const {
    tween.setEase(_ease).setUpdate(_updateType, _isIndependentUpdate).setLoops(_loopTime, _loopType);
    PlaceInSequence(sequence, tween, _addType, _insertTime);
}

// A distance of 300 at speed 150 gives 2. Zero or negative speed gives 0 rather than a division by
// zero or a negative time.
float SpeedBasedDuration(float distance, float speed) { return speed > 0 ? distance / speed : 0.0f; }

namespace step_json {
namespace {

// Accepts an enum as a name or as an integer. Names must match exactly, including case; an unknown
// one throws with the key in the message, so a typing error in the data doesn't pass as the
// default.
template <class E, std::size_t N>
void ReadEnum(const nlohmann::json& j, std::string_view key, E& out, const std::array<std::pair<const char*, E>, N>& names) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        // The number is cast as it is and not checked against the names, so it must be the enum's
        // own value.
        out = static_cast<E>(engine::checkedNumber(*it, key, static_cast<int>(out)));
        return;
    }
    // Anything that is neither an integer nor a string, such as 1.5 or true, throws here.
    const std::string name = it->template get<std::string>();
    for (const auto& [n, v] : names)
        if (name == n) {
            out = v;
            return;
        }
    throw std::invalid_argument("Unknown value \"" + name + "\" of " + std::string(key));
}

using engine::Ease;
// The stated size must equal the number of entries, here and in the tables below: a larger one
// leaves null names at the end, which the comparison in ReadEnum can't handle.
constexpr std::array<std::pair<const char*, Ease>, 31> kEases{{
    {"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic}, {"InBack", Ease::InBack},     {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};
constexpr std::array<std::pair<const char*, engine::LoopType>, 3> kLoops{{
    {"Restart", engine::LoopType::Restart}, {"Yoyo", engine::LoopType::Yoyo}, {"Incremental", engine::LoopType::Incremental}}};
constexpr std::array<std::pair<const char*, engine::UpdateType>, 3> kUpdates{{
    {"Normal", engine::UpdateType::Normal}, {"Late", engine::UpdateType::Late}, {"Fixed", engine::UpdateType::Fixed}}};
constexpr std::array<std::pair<const char*, engine::RotateMode>, 4> kRotates{{
    {"Fast", engine::RotateMode::Fast}, {"FastBeyond360", engine::RotateMode::FastBeyond360},
    {"WorldAxisAdd", engine::RotateMode::WorldAxisAdd}, {"LocalAxisAdd", engine::RotateMode::LocalAxisAdd}}};
constexpr std::array<std::pair<const char*, engine::PathType>, 3> kPaths{{
    {"Linear", engine::PathType::Linear}, {"CatmullRom", engine::PathType::CatmullRom},
    {"CubicBezier", engine::PathType::CubicBezier}}};
constexpr std::array<std::pair<const char*, StepAddType>, 3> kAdds{{
    {"Append", StepAddType::Append}, {"Join", StepAddType::Join}, {"Insert", StepAddType::Insert}}};

// Demands at least n numbers and returns them all, so callers can see whether an optional last
// component was given. Extra numbers are ignored by the callers.
std::vector<float> Floats(const nlohmann::json& v, std::size_t n) {
    auto f = engine::checkedGet<std::vector<float>>(v, "a vector");
    if (f.size() < n) throw std::invalid_argument("Too few numbers in a vector");
    return f;
}

}  // namespace

void Read(const nlohmann::json& j, std::string_view key, float& out) {
    if (auto it = j.find(key); it != j.end()) engine::readNumber(*it, key, out);
}
void Read(const nlohmann::json& j, std::string_view key, int& out) {
    if (auto it = j.find(key); it != j.end()) engine::readNumber(*it, key, out);
}
// Strict: 0 or 1 in place of true or false throws.
void Read(const nlohmann::json& j, std::string_view key, bool& out) {
    if (auto it = j.find(key); it != j.end()) out = it->get<bool>();
}
void Read(const nlohmann::json& j, std::string_view key, engine::Vec2& out) {
    if (auto it = j.find(key); it != j.end()) {
        auto f = Floats(*it, 2);
        out = {f[0], f[1]};
    }
}
// The third number is optional: [3, 4] becomes (3, 4, 0). A missing z is set to 0 and doesn't keep
// its earlier value.
void Read(const nlohmann::json& j, std::string_view key, engine::Vec3& out) {
    if (auto it = j.find(key); it != j.end()) {
        auto f = Floats(*it, 2);
        out = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
    }
}
// Alpha is optional and defaults to opaque: [1, 0, 0] becomes (1, 0, 0, 1).
void Read(const nlohmann::json& j, std::string_view key, engine::Color& out) {
    if (auto it = j.find(key); it != j.end()) {
        auto f = Floats(*it, 3);
        out = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
    }
}
void Read(const nlohmann::json& j, std::string_view key, engine::Ease& out) { ReadEnum(j, key, out, kEases); }
void Read(const nlohmann::json& j, std::string_view key, engine::LoopType& out) { ReadEnum(j, key, out, kLoops); }
void Read(const nlohmann::json& j, std::string_view key, engine::UpdateType& out) { ReadEnum(j, key, out, kUpdates); }
void Read(const nlohmann::json& j, std::string_view key, engine::RotateMode& out) { ReadEnum(j, key, out, kRotates); }
void Read(const nlohmann::json& j, std::string_view key, engine::PathType& out) { ReadEnum(j, key, out, kPaths); }
void Read(const nlohmann::json& j, std::string_view key, StepAddType& out) { ReadEnum(j, key, out, kAdds); }
// A present key replaces the whole list, and an empty array empties it. Points are added one by
// one, so if one throws, the list holds those before it.
void Read(const nlohmann::json& j, std::string_view key, std::vector<engine::Vec3>& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    out.clear();
    for (const auto& p : *it) {
        auto f = Floats(p, 2);
        out.push_back({f[0], f[1], f.size() > 2 ? f[2] : 0.0f});
    }
}
// The settings shared by tween steps, under keys equal to the field names. Fields are set in turn,
// so an exception leaves the earlier ones changed.
void Read(const nlohmann::json& j, TweenStepSettings& out) {
    Read(j, "_addType", out._addType);
    Read(j, "_insertTime", out._insertTime);
    Read(j, "_duration", out._duration);
    Read(j, "_ease", out._ease);
    Read(j, "_updateType", out._updateType);
    Read(j, "_isIndependentUpdate", out._isIndependentUpdate);
    Read(j, "_loopTime", out._loopTime);
    Read(j, "_loopType", out._loopType);
}
// Visits items in array order, which is what keeps steps in the designer's order. A null list
// counts as empty; another non-array throws, since iterating an object would visit its values as
// if they were steps.
void ForEachTagged(const nlohmann::json& list,
                   const std::function<void(const std::string& tag, const nlohmann::json& item)>& visit) {
    if (list.is_null()) return;
    if (!list.is_array()) throw std::invalid_argument("A step list must be a JSON array");
    // An item without "type" is passed on with an empty tag, leaving it to the visitor to reject
    // it.
    for (const auto& item : list) visit(item.value("type", std::string()), item);
}
}  // namespace step_json

}  // namespace framework
