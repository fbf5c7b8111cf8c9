#pragma once
// Binds the label on its object to a term: the label shows the term's translation when enabled,
// when the term is set and whenever the language changes.

#include <string>

#include "engine/core/object.h"

namespace engine {

class LocalizedLabel : public Component {
public:
    const std::string& term() const { return term_; }
    // Sets the term and writes its translation to the label at once.
    void setTerm(std::string term);
    // Writes the translation again; an empty term leaves the label alone.
    void refresh();

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void onLanguageChanged();

    std::string term_;
};

}  // namespace engine
