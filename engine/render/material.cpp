/*
 * Ints, floats and colours live in three separate maps, so one name may hold a value in each; the
 * getters use find() so that reading adds no entry.
 */
#include "engine/render/material.h"

namespace engine {

bool Material::hasProperty(const std::string& p) const {
    return ints_.count(p) || floats_.count(p) || colors_.count(p);
}

int Material::getInt(const std::string& p) const {
    auto it = ints_.find(p);
    return it == ints_.end() ? 0 : it->second;
}

float Material::getFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::getColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::clear() : it->second;
}

}  // namespace engine
