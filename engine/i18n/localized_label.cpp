/*
 * The language subscription lasts from awake to onDestroy, not just while enabled; a change that
 * arrives while the label is disabled is skipped, and onEnable makes up for it by translating
 * again with the language current by then.
 */
#include "engine/i18n/localized_label.h"

#include "engine/i18n/localization.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedLabel::setTerm(std::string term) {
    term_ = std::move(term);
    refresh();
}

void LocalizedLabel::refresh() {
    if (term_.empty()) return;
    if (Text* label = getComponent<Text>()) label->setText(Localization::translate(term_));
}

void LocalizedLabel::awake() { Localization::changed().add(this, &LocalizedLabel::onLanguageChanged); }

void LocalizedLabel::onLanguageChanged() {
    if (isActiveAndEnabled()) refresh();
}

void LocalizedLabel::onEnable() { refresh(); }

void LocalizedLabel::onDestroy() { Localization::changed().remove(this, &LocalizedLabel::onLanguageChanged); }

}  // namespace engine
