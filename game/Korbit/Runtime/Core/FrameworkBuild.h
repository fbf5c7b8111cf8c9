#pragma once
// The two framework builds as policy types: the framework's classes are templates on one of these,
// instantiated once per build, so each build has its own statics, hub, routine host and data folder.
//
//   namespace Korbit { using MonoCallback = framework::MonoCallback<framework::KorbitBuild>; }
//   namespace Vantel { using MonoCallback = framework::MonoCallback<framework::VantelBuild>; }

#include <concepts>
#include <string>
#include <string_view>

namespace framework {

// The full build.
struct KorbitBuild {
    static constexpr std::string_view Namespace = "Korbit";
    // Folder of the saved data blocks under the persistent data folder.
    static constexpr std::string_view DeviceFolderName = "Korbit";
    // Observable values raise a before-change event.
    static constexpr bool HasBeforeChangeEvent = true;
    // Clearing the device data also empties the key-value settings store.
    static constexpr bool ClearsSettingsStore = true;
    // Settings assets get OnInitialize after each load.
    static constexpr bool HasOnInitialize = true;
};

// The reduced build.
struct VantelBuild {
    static constexpr std::string_view Namespace = "Vantel";
    static constexpr std::string_view DeviceFolderName = "Vantel";
    static constexpr bool HasBeforeChangeEvent = false;
    static constexpr bool ClearsSettingsStore = false;
    static constexpr bool HasOnInitialize = false;
};

template <class B>
concept Build = requires {
    { B::Namespace } -> std::convertible_to<std::string_view>;
    { B::DeviceFolderName } -> std::convertible_to<std::string_view>;
};

// Types that name objects, assets and block files carry their full name ("Korbit.MonoCallback",
// "Game.DataSettings") as a static FullName().
template <class T>
concept HasFullName = requires {
    { T::FullName() } -> std::convertible_to<std::string_view>;
};

template <HasFullName T>
std::string FullNameOf() {
    return std::string(T::FullName());
}

// "<build namespace>.<class>": the full name of a framework class of build B.
template <Build B>
std::string QualifiedName(std::string_view className) {
    return std::string(B::Namespace) + "." + std::string(className);
}

}  // namespace framework
