#pragma once
// The remote costume price table: reads the CSV export of the publisher's price sheet (groups of
// nine cells: skin, price type, price value, five stats, a separator) and writes the prices into
// the costume block.

#include <optional>
#include <string>
#include <vector>

#include "_GAME/Scripts/Logic/Costume/CostumeData.h"
#include "_GAME/Scripts/Logic/RemoteCSV/RemoteCSV.h"

namespace Game {

class RemoteCSVCostumeConfig : public RemoteCSV {
public:
    struct Config {
        std::string skin;
        CostumePrice price;
        CostumeStats stats;
        bool operator==(const Config&) const = default;
    };

    // Designer field: the built-in table; replaced by each downloaded one and emptied once applied.
    std::optional<std::vector<Config>> _configs;

protected:
    int _versionLocal() const override;
    void _versionLocal(int version) override;
    int _versionRemote() const override;
    std::optional<std::string> _urlRemote() const override;
    // Reading stops at the first cell that does not read; the groups before it are kept.
    void ParseCSV(std::string_view data) override;
    // Applies the prices and saves the block; false when there was nothing to apply or the table
    // was cut short by a cell that did not read, so its version is not recorded.
    bool SaveRemoteData() override;

private:
    bool _readToEnd = true;
};

}  // namespace Game
