#pragma once
// The puzzle's saved progress: the current level and whether the first-level hint is done.

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Korbit/Runtime/Data/CDataBlock.h"

namespace Game {

class DataRoomSort : public Korbit::CDataBlock<DataRoomSort> {
public:
    static std::string_view FullName() { return "Game.DataRoomSort"; }

    // The current level, 0-based; it may run past the level list, which wraps.
    static Korbit::CValue<int>& index() { return *instance()._index; }
    static Korbit::CValue<bool>& tutorial() { return *instance()._tutorial; }

protected:
    void Init() override;

private:
    std::optional<Korbit::CValue<int>> _index;
    std::optional<Korbit::CValue<bool>> _tutorial;

    friend void to_json(nlohmann::json& j, const DataRoomSort& d);
    friend void from_json(const nlohmann::json& j, DataRoomSort& d);
};

}  // namespace Game
