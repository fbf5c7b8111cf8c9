#pragma once
// The analytics and remote-configuration wrapper: start-up, analytics events and the remote fetch.

#include <atomic>
#include <map>
#include <string>

#include "engine/core/event.h"

namespace Velto {

class FirebaseManager {
public:
    // Starts the analytics service; completes on the service's thread.
    static void Init();
    // The service's login event; once, when the start-up succeeds.
    static void EventLogin();
    // Analytics event `key` with "success" = 1, only once the service is available.
    static void Log(const std::string& key);
    static void InitRemoteConfig();
    // Sets up and starts fetch-and-activate; its result is handed to the main thread.
    static void FetchDataAsync();
    // Maps the fetched values onto a fresh RemoteConfig and raises eventRemoteConfigLoaded; main thread.
    static void LoadRemoteConfig();

    static std::string GetStringValueConfig(const std::string& key, const std::string& def);
    static int GetIntValueConfig(const std::string& key, int def);
    static bool GetBoolValueConfig(const std::string& key, bool def);
    static float GetFloatValueConfig(const std::string& key, float def);

    // Per-run state. The flag is written on the service's thread and read on the main thread.
    static std::atomic<bool>& firebaseInitialized();
    static std::map<std::string, std::string>& defaultConfig();
    // Raised after each completed remote-configuration load.
    static engine::Event<>& eventRemoteConfigLoaded();

private:
    static void _InitFirebase();
};

}  // namespace Velto
