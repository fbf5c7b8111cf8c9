/*
 * Loads small JSON term tables into the static Localization store and checks lookups, language
 * changes and the labels that follow them. A table maps language to term to text, and a lookup
 * without usable text answers with the term. Labels are tied to the store through its change
 * signal, so setting the language is what rewrites their Text.
 */
#include "engine/i18n/localization.h"

#include <fstream>

#include "engine/i18n/localized_label.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class LocalizationTest : public EngineTest {
protected:
    // Each call overwrites the same terms.json. The temporary stream closes at the end of its
    // statement, so the file is complete before the path is returned and read.
    std::filesystem::path writeTable(const std::string& json) {
        const auto path = dataPath() / "terms.json";
        std::ofstream(path) << json;
        return path;
    }
    // German stands first so that starting in English shows a choice by name rather than by
    // position. "Today" is missing from German and "Blank" is empty in English, which gives the
    // fallback tests both cases.
    void loadSample() {
        ASSERT_TRUE(Localization::load(writeTable(
            R"({"German": {"Level": "Stufe"}, "English": {"Level": "Level", "Today": "Today", "Blank": ""}})")));
    }
    // Puts a Text and its LocalizedLabel on one object. The Text is returned and the label comes
    // back through `bound`, which must not be null.
    Text* label(LocalizedLabel** bound, const char* name = "Title") {
        auto* go = GameObject::create(name);
        auto* text = go->addComponent<Text>();
        *bound = go->addComponent<LocalizedLabel>();
        return text;
    }
};

}  // namespace

TEST_F(LocalizationTest, SampleTableFromContentIsReadOnFirstUse) {
    EXPECT_EQ(Localization::currentLanguage(), "English");
    // The term is the key exactly as the content spells it; only the translated text has the usual
    // spelling.
    EXPECT_EQ(Localization::translate("Tomorow"), "Tomorrow");
    ASSERT_TRUE(Localization::setCurrentLanguage("French"));
    EXPECT_EQ(Localization::translate("Level"), "Niveau");
}

TEST_F(LocalizationTest, TranslatesTermsOfTheCurrentLanguage) {
    loadSample();
    EXPECT_EQ(Localization::languages(), (std::vector<std::string>{"German", "English"}));
    EXPECT_EQ(Localization::currentLanguage(), "English");
    EXPECT_EQ(Localization::translate("Today"), "Today");
    ASSERT_TRUE(Localization::setCurrentLanguage("German"));
    EXPECT_EQ(Localization::translate("Level"), "Stufe");
    EXPECT_TRUE(Localization::hasTranslation("Level"));
}

TEST_F(LocalizationTest, MissingOrEmptyTextGivesTheTermItself) {
    loadSample();
    EXPECT_EQ(Localization::translate("Day 3"), "Day 3");
    EXPECT_EQ(Localization::translate("Blank"), "Blank");
    // An empty entry counts as no translation, although the term is present in the table.
    EXPECT_FALSE(Localization::hasTranslation("Blank"));
    Localization::setCurrentLanguage("German");
    EXPECT_EQ(Localization::translate("Today"), "Today");
}

TEST_F(LocalizationTest, UnknownLanguageIsRefused) {
    loadSample();
    EXPECT_FALSE(Localization::setCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::currentLanguage(), "English");
}

TEST_F(LocalizationTest, TableWithoutEnglishStartsInItsFirstLanguage) {
    ASSERT_TRUE(Localization::load(writeTable(R"({"Spanish": {"Level": "Nivel"}, "German": {}})")));
    EXPECT_EQ(Localization::currentLanguage(), "Spanish");
    EXPECT_EQ(Localization::translate("Level"), "Nivel");
}

// Three kinds of failure: broken syntax, a language whose value is not an object, and a file that
// does not exist. Each logs one warning and leaves the two sample languages in place.
TEST_F(LocalizationTest, DamagedTableKeepsTheOldOne) {
    loadSample();
    Log::Capture log;
    EXPECT_FALSE(Localization::load(writeTable("{ broken")));
    EXPECT_FALSE(Localization::load(writeTable(R"({"English": "not a table"})")));
    EXPECT_FALSE(Localization::load(dataPath() / "missing.json"));
    EXPECT_EQ(log.count(LogLevel::Warning, "localisation table"), 3);
    EXPECT_EQ(Localization::languages().size(), 2u);
}

TEST_F(LocalizationTest, LabelShowsItsTermsTranslationAndFollowsTheLanguage) {
    loadSample();
    LocalizedLabel* bound = nullptr;
    Text* text = label(&bound);
    bound->setTerm("Level");
    EXPECT_EQ(text->text(), "Level");
    // Text added by hand lasts only until the next language change, which writes the bare
    // translation again: "Level 4" becomes "Stufe", not "Stufe 4".
    text->setText(text->text() + " 4");
    EXPECT_EQ(text->text(), "Level 4");
    Localization::setCurrentLanguage("German");
    EXPECT_EQ(text->text(), "Stufe");
}

TEST_F(LocalizationTest, DisabledLabelCatchesUpWhenEnabled) {
    loadSample();
    LocalizedLabel* bound = nullptr;
    Text* text = label(&bound);
    bound->setTerm("Level");
    bound->gameObject()->setActive(false);
    Localization::setCurrentLanguage("German");
    // An inactive label misses the change and keeps its old text; activating it brings the text up
    // to date.
    EXPECT_EQ(text->text(), "Level");
    bound->gameObject()->setActive(true);
    EXPECT_EQ(text->text(), "Stufe");
}

TEST_F(LocalizationTest, EmptyTermLeavesTheLabelAndDestroyedLabelsAreDropped) {
    loadSample();
    LocalizedLabel* bound = nullptr;
    Text* text = label(&bound);
    text->setText("kept");
    // No term has been set yet, so even an explicit refresh must not touch the text.
    bound->refresh();
    EXPECT_EQ(text->text(), "kept");
    bound->setTerm("Today");
    destroy(bound->gameObject());
    step();
    EXPECT_TRUE(Localization::setCurrentLanguage("German"));
    // The destroyed label must have left the change signal, or the signal would still hold a
    // listener for a dead object.
    EXPECT_EQ(Localization::changed().size(), 0u);
}

TEST_F(LocalizationTest, LabelWithoutATextDoesNothing) {
    loadSample();
    auto* bound = GameObject::create("Bare")->addComponent<LocalizedLabel>();
    EXPECT_NO_THROW(bound->setTerm("Level"));
}
