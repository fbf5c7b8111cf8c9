#pragma once
// The cache of downloaded content: one folder in the persistent data folder, emptied by one call.

#include <filesystem>

namespace engine {

class ContentCache {
public:
    // "<persistent data>/ContentCache"; made when first asked for.
    static std::filesystem::path folder();
    // Removes everything in the folder; answers false (and logs) when something could not go.
    static bool clear();
};

}  // namespace engine
