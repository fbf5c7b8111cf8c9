#pragma once
// A material: the named shader settings a graphic is drawn with (ints, floats and colours by name).

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Default Material") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool hasProperty(const std::string& property) const;
    void setInt(const std::string& property, int value) { ints_[property] = value; }
    // An unset property reads as 0 (resp. clear).
    int getInt(const std::string& property) const;
    void setFloat(const std::string& property, float value) { floats_[property] = value; }
    float getFloat(const std::string& property) const;
    void setColor(const std::string& property, Color value) { colors_[property] = value; }
    Color getColor(const std::string& property) const;

private:
    std::string name_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
