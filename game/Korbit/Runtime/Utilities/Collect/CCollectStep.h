#pragma once
// What each flying item of a collect effect does, step by step: pauses, moves out of the spawn
// point or back to the destination (straight or along a path) and scale changes.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Utilities/AnimationSequence/TweenStep.h"
#include "engine/core/math.h"
#include "engine/tween/tweens.h"

namespace Korbit {

class CCollectItem;

class CCollectStep {
public:
    using AddType = framework::StepAddType;
    virtual ~CCollectStep() = default;
    virtual std::string displayName() const = 0;
    // Adds the step to the item's sequence.
    virtual void Apply(CCollectItem& item) const = 0;
    virtual void ReadJson(const nlohmann::json& j) = 0;

    // Every step type by its "type" tag (the class name).
    static const framework::StepTypes<CCollectStep>& Types();
};

class CCollectStepInterval : public CCollectStep {
public:
    float _duration = 0;

    std::string displayName() const override { return "Interval"; }
    void Apply(CCollectItem& item) const override;
    void ReadJson(const nlohmann::json& j) override;
};

class CCollectStepAction : public CCollectStep, public framework::TweenStepSettings {
public:
    std::string displayName() const override { return "CCollectStepAction"; }
    // The step's tween; none in the base.
    virtual engine::Tween GetTween(CCollectItem& item) const;
    // A step without a tween adds nothing.
    void Apply(CCollectItem& item) const override;
    void ReadJson(const nlohmann::json& j) override;
};

class CCollectStepActionMove : public CCollectStepAction {
public:
    enum class Journey { Spawn = 0, Return = 1 };

    Journey _journey = Journey::Spawn;
    bool _startAtCenter = false;
    // In UI pixels.
    engine::Vec3 _startOffset;

    std::string displayName() const override { return "CCollectStepActionMove"; }
    // Spawn: out of the effect's centre (or an offset) into the item's slot, locally; Return: to
    // the destination's position as it is now, in world space.
    engine::Tween GetTween(CCollectItem& item) const override;
    void ReadJson(const nlohmann::json& j) override;

protected:
    // Where a spawn journey starts, in the item's local space.
    engine::Vec3 SpawnStart(CCollectItem& item) const;
};

class CCollectStepActionMovePath : public CCollectStepActionMove {
public:
    engine::PathType _pathType = engine::PathType::Linear;
    // Fractions of the way from start to end, per axis.
    std::vector<engine::Vec3> _points;

    std::string displayName() const override { return "Move Path"; }
    // Return: in world space; Spawn: in the item's local space, like the plain move.
    engine::Tween GetTween(CCollectItem& item) const override;
    void ReadJson(const nlohmann::json& j) override;
    // False for a cubic Bezier path without exactly two control points.
    bool CheckPoints() const;
};

class CCollectStepActionScale : public CCollectStepAction {
public:
    engine::Vec3 _value{1, 1, 1};

    std::string displayName() const override { return "CCollectStepActionScale"; }
    engine::Tween GetTween(CCollectItem& item) const override;
    void ReadJson(const nlohmann::json& j) override;
};

}  // namespace Korbit
