#pragma once
// Empties the cache of downloaded content once per installation.

#include <string_view>

#include "engine/core/object.h"

class CacheClearer : public engine::Component {
public:
    // Settings key set once the cache has been cleared.
    static constexpr std::string_view HasRunKey = "HasRun";

    // Logs "Clear" and empties the cache; answers whether everything went.
    bool ClearCache();

protected:
    void start() override;
};
