#pragma once
// The localisation table: texts of each term by language, the current language and translation.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Localization {
public:
    // The table's file under the content folder; read on first use in each run.
    static constexpr std::string_view kTableFile = "Localization/terms.json";

    // Replaces the table with a JSON file of language -> term -> text. A missing or damaged file
    // leaves the table as it was and returns false.
    static bool load(const std::filesystem::path& file);
    // Languages in the file's order.
    static std::vector<std::string> languages();
    // "English" when the table has it, else its first language.
    static const std::string& currentLanguage();
    // False (and nothing changes) for a language the table lacks.
    static bool setCurrentLanguage(std::string_view language);
    // The current language's text of the term; the term itself when it has none.
    static std::string translate(std::string_view term);
    static bool hasTranslation(std::string_view term);
    // Raised after the language or the table changed.
    static Event<>& changed();
};

}  // namespace engine
