/*
 * Keeps a per-thread chain of JsonSource objects, so a warning about an unfit number can name the
 * data being read without passing that name down.
 */
#include "engine/core/json_number.h"

#include "engine/core/log.h"

namespace engine {
namespace {
thread_local JsonSource* innermost = nullptr;
}

// Each source restores the one it found, so sources must end in reverse order of creation.
JsonSource::JsonSource(std::string_view name) : name_(name), previous_(innermost) { innermost = this; }
JsonSource::~JsonSource() { innermost = previous_; }
std::string_view JsonSource::current() { return innermost ? std::string_view(innermost->name_) : std::string_view(); }

void detail::logUnfitNumber(std::string_view key, const nlohmann::json& value, const std::string& defaultText) {
    const std::string_view source = JsonSource::current();
    Log::warning(std::string(source.empty() ? "a data file" : source) + ": \"" + std::string(key) + "\" holds " +
                 value.dump() + ", which does not fit; using " + defaultText);
}

}  // namespace engine
