#pragma once
// Templates: builders that make an object tree, instantiated as many times as needed.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder builder);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& name() const { return name_; }

    // A new copy, named "<name>(Clone)", at the root of the active scene or under a parent.
    // Creation steps run after the builder has set every field.
    GameObject* instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;
    GameObject* instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

    // A dormant copy for looking at the template's components without making a live one; it never
    // runs callbacks and lives until the engine ends.
    GameObject* prototype() const;

    // Templates by name, for designer data that names one.
    static void add(std::shared_ptr<Template> t);
    static std::shared_ptr<Template> find(const std::string& name);

private:
    // Builds a copy, places it, then runs the creation steps.
    GameObject* build(const std::function<void(GameObject&)>& place) const;
    std::string name_;
    Builder builder_;
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace engine
