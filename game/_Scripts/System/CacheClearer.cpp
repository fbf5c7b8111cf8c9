#include "_Scripts/System/CacheClearer.h"

#include "engine/core/log.h"
#include "engine/resources/content_cache.h"
#include "engine/store/prefs.h"

void CacheClearer::start() {
    if (engine::Prefs::hasKey(HasRunKey)) return;
    // A clear that left something behind is tried again at the next start.
    if (ClearCache()) engine::Prefs::setInt(HasRunKey, 1);
}

bool CacheClearer::ClearCache() {
    engine::Log::info("Clear");
    return engine::ContentCache::clear();
}
