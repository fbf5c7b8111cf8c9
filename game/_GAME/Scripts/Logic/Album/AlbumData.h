#pragma once
// One saved outfit: the skin names worn; none means the base outfit.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Game {

class AlbumData {
public:
    AlbumData() = default;
    explicit AlbumData(std::vector<std::string> costumes) : _costumes(std::move(costumes)) {}

    const std::vector<std::string>& costumes() const { return _costumes; }

    friend void to_json(nlohmann::json& j, const AlbumData& a);
    friend void from_json(const nlohmann::json& j, AlbumData& a);

private:
    std::vector<std::string> _costumes;
};

}  // namespace Game
