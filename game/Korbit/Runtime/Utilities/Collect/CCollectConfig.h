#pragma once
// The designer asset of a collect-flight effect: the item template, how many items a collected
// amount shows, where they appear and what each does.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Utilities/Collect/CCollectStep.h"
#include "engine/core/math.h"
#include "engine/core/template.h"
#include "engine/resources/resources.h"

namespace Korbit {

class CCollectConfig : public engine::Asset {
public:
    // Name of the item template, registered with engine::Template::add.
    std::string _spawnPrefab;
    float _spawnDuration = 0.5f;
    std::vector<engine::Vec3> _spawnSamplePositions;
    int _spawnSampleCount = 10;
    float _spawnSampleRadius = 100;
    std::vector<int> _spawnCountInput;
    std::vector<int> _spawnCountOutput;
    std::vector<std::shared_ptr<CCollectStep>> _steps;

    // Null when no template is registered under the name.
    engine::TemplateRef spawnPrefab() const { return engine::Template::find(_spawnPrefab); }
    float spawnDuration() const { return _spawnDuration; }
    const std::vector<engine::Vec3>& spawnPositions() const { return _spawnSamplePositions; }
    float spawnSampleRadius() const { return _spawnSampleRadius; }
    const std::vector<int>& spawnCountInput() const { return _spawnCountInput; }
    const std::vector<int>& spawnCountOutput() const { return _spawnCountOutput; }
    const std::vector<std::shared_ptr<CCollectStep>>& steps() const { return _steps; }

    // Items shown for a collected amount: piecewise linear between the table's points, the last
    // output beyond the last input, 0 below 1 or without tables.
    int GetSpawnCount(int inputCount) const;

    friend void from_json(const nlohmann::json& j, CCollectConfig& c);
};

}  // namespace Korbit
