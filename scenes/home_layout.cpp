/*
 * Turns the house's JSON text into a HouseLayout and keeps one parsed copy per run. Reading is
 * forgiving: absent lists count as empty, and a bad walker or end rule is logged while the rest of
 * the layout is still used. Paths are parsed before walkers, because a walker is kept only if its
 * path is already in the layout. Callers then look up rooms by index and paths by name.
 */
#include "scenes/home_layout.h"

#include <nlohmann/json.hpp>

#include <string>

#include "_Scriptable/RecordJson.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "scenes/room_builder.h"

namespace scenes {

namespace {

constexpr const char* kRecord = "HouseLayout";

engine::Vec2 vec2Of(const nlohmann::json& j) {
    const engine::Vec3 v = records::vec3Of(j);
    return {v.x, v.y};
}

engine::EndOfPathInstruction endOf(const nlohmann::json& j) {
    const std::string name = records::field<std::string>(j, "end", "Loop");
    // A missing rule arrives here as the default Loop and is not logged; only a name outside these
    // three is.
    if (name == "Loop") return engine::EndOfPathInstruction::Loop;
    if (name == "Reverse") return engine::EndOfPathInstruction::Reverse;
    if (name == "Stop") return engine::EndOfPathInstruction::Stop;
    engine::Log::error("HouseLayout: unknown end rule \"" + name + "\"; the walker loops");
    return engine::EndOfPathInstruction::Loop;
}

const nlohmann::json& listOf(const nlohmann::json& j, const char* key) {
    // Static because a reference to it is returned: a local array would be gone before the
    // caller's loop ran.
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json& list = records::member(j, key);
    return list.is_array() ? list : empty;
}

}  // namespace

engine::Vec3 HouseLayout::room(int index) const {
    if (index >= 0 && index < static_cast<int>(rooms.size())) return rooms[static_cast<std::size_t>(index)];
    // An index outside the list, negative ones included, is spaced from the origin and not from
    // the last listed room: index 5 gives x = 5 * kRoomSpacing.
    return {kRoomSpacing * static_cast<float>(index), 0, 0};
}

const HousePath* HouseLayout::path(std::string_view name) const {
    // The first match wins when names repeat. The pointer goes into paths, so adding a path can
    // invalidate it.
    for (const HousePath& p : paths)
        if (p.name == name) return &p;
    return nullptr;
}

HouseLayout parseHouseLayout(std::string_view text) {
    HouseLayout layout;
    // With exceptions turned off, bad text yields a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::error("HouseLayout is not a JSON object; the house has no walkable area, paths or missions");
        return layout;
    }
    for (const auto& room : listOf(j, "rooms")) layout.rooms.push_back(records::vec3Of(room));
    const nlohmann::json& walkable = records::member(j, "walkable");
    layout.walkableCenter = vec2Of(records::member(walkable, "center"));
    layout.walkableSize = vec2Of(records::member(walkable, "size"));
    for (const auto& p : listOf(j, "paths")) {
        HousePath path;
        path.name = records::field<std::string>(p, "name");
        path.closed = records::field<bool>(p, "closed");
        path.roster = records::field<bool>(p, "roster");
        for (const auto& point : listOf(p, "points")) path.points.push_back(records::vec3Of(point));
        layout.paths.push_back(std::move(path));
    }
    for (const auto& w : listOf(j, "walkers")) {
        HouseWalker walker;
        walker.path = records::field<std::string>(w, "path");
        if (!layout.path(walker.path)) {
            engine::Log::error("HouseLayout: a walker's path \"" + walker.path + "\" is not listed; it is left out");
            continue;
        }
        walker.end = endOf(w);
        walker.outfit = records::costumeSetOf(records::member(w, "outfit"), kRecord);
        layout.walkers.push_back(std::move(walker));
    }
    for (const auto& m : listOf(j, "missions")) {
        HouseMission mission;
        mission.level = records::field<std::string>(m, "level");
        // Set before spot, whose fallback starts from it: {3, 2, 0} gives a spot at {3, -10, 0}.
        mission.at = records::vec3Of(records::member(m, "at"));
        // A finished room stands below its character unless the layout places it.
        mission.spot = m.contains("spot") ? records::vec3Of(records::member(m, "spot")) : mission.at + engine::Vec3{0, -12, 0};
        layout.missions.push_back(std::move(mission));
    }
    return layout;
}

const HouseLayout& houseLayout() {
    struct Loaded {
        HouseLayout layout;
        bool read = false;
    };
    // Per run, as the content folder is the engine's.
    Loaded& loaded = engine::Engine::current().perRun<Loaded>();
    if (!loaded.read) {
        // Marked before loading, so a missing file is logged once a run and not looked for again.
        loaded.read = true;
        if (auto text = engine::Resources::loadText("HomeData/HouseLayout")) loaded.layout = parseHouseLayout(text->text);
        else engine::Log::error("HomeData/HouseLayout is missing; the house has no walkable area, paths or missions");
    }
    return loaded.layout;
}

}  // namespace scenes
