/*
 * Looks terms up in a table of language to term to text that is parsed from JSON. Every public
 * method goes through state(), which reads the default table on the first call of a run. Replacing
 * the table or switching the language raises the changed event, and that is how labels learn to
 * translate again.
 */
#include "engine/i18n/localization.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/file.h"

namespace engine {

namespace {

struct Table {
    std::vector<std::string> languages;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts;
};

struct LocalizationState {
    bool loaded = false;
    Table table;
    std::string current;
    Event<> changed;
};

// Fills a local table and moves it out only at the end, so a failure halfway leaves the caller's
// table untouched.
bool read(const std::filesystem::path& file, Table& out) {
    const auto text = store::readAll(file);
    if (!text) return false;
    // The ordered type keeps the languages in file order. With exceptions off, malformed text
    // yields a value that fails the object check.
    const auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!json.is_object()) return false;
    Table t;
    for (const auto& [language, terms] : json.items()) {
        if (!terms.is_object()) return false;
        t.languages.push_back(language);
        auto& texts = t.texts[language];
        for (const auto& [term, value] : terms.items())
            if (value.is_string()) texts[term] = value.get<std::string>();
    }
    out = std::move(t);
    return true;
}

// Keeps the current language if the new table still has it; an empty table leaves the name empty.
void pickLanguage(LocalizationState& s) {
    const auto& langs = s.table.languages;
    if (std::find(langs.begin(), langs.end(), s.current) != langs.end()) return;
    s.current = std::find(langs.begin(), langs.end(), "English") != langs.end() ? "English" : langs.empty() ? "" : langs.front();
}

LocalizationState& state() {
    auto& s = Engine::current().perRun<LocalizationState>();
    if (!s.loaded) {
        // Set before reading, so a missing file is tried and warned about once per run, not on
        // every call.
        s.loaded = true;
        const auto file = Application::contentPath() / Localization::kTableFile;
        if (!read(file, s.table)) Log::warning("no localisation table at " + file.string());
        pickLanguage(s);
    }
    return s;
}

}  // namespace

bool Localization::load(const std::filesystem::path& file) {
    auto& s = state();
    if (!read(file, s.table)) {
        Log::warning("could not read the localisation table " + file.string());
        return false;
    }
    pickLanguage(s);
    s.changed.raise();
    return true;
}

std::vector<std::string> Localization::languages() { return state().table.languages; }

const std::string& Localization::currentLanguage() { return state().current; }

bool Localization::setCurrentLanguage(std::string_view language) {
    auto& s = state();
    const auto& langs = s.table.languages;
    if (std::find(langs.begin(), langs.end(), language) == langs.end()) return false;
    // Choosing the current language again succeeds without raising the event.
    if (s.current == language) return true;
    s.current = std::string(language);
    s.changed.raise();
    return true;
}

std::string Localization::translate(std::string_view term) {
    auto& s = state();
    // An empty text counts as missing, so an untranslated entry shows its term instead of a blank;
    // hasTranslation applies the same test.
    if (auto lang = s.table.texts.find(s.current); lang != s.table.texts.end())
        if (auto it = lang->second.find(term); it != lang->second.end() && !it->second.empty()) return it->second;
    return std::string(term);
}

bool Localization::hasTranslation(std::string_view term) {
    auto& s = state();
    auto lang = s.table.texts.find(s.current);
    if (lang == s.table.texts.end()) return false;
    auto it = lang->second.find(term);
    return it != lang->second.end() && !it->second.empty();
}

Event<>& Localization::changed() { return state().changed; }

}  // namespace engine
