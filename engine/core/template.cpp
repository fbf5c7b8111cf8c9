/*
 * Turns a builder function into object trees, either as live copies or as one cached prototype per
 * template and engine run. instantiate() hands build() a placing step that runs after the builder
 * and before endBuild(), so the tree is complete and in position when the build ends. Named
 * templates sit in a process-wide map that outlasts a single engine.
 */
#include "engine/core/template.h"

#include <map>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"

namespace engine {
namespace {
struct Registry {
    std::map<std::string, std::shared_ptr<Template>> byName;
};
Registry& registry() {
    static Registry r;
    return r;
}
struct Prototypes {
    std::map<const Template*, GameObject*> made;
};
}  // namespace

Template::Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

// A later template may be made at this address: forget this one's prototype.
Template::~Template() {
    if (Engine* e = Engine::currentOrNull()) e->perRun<Prototypes>().made.erase(this);
}

GameObject* Template::build(const std::function<void(GameObject&)>& place) const {
    Engine& e = Engine::current();
    internal::hooks(e).beginBuild();
    GameObject* go = nullptr;
    try {
        go = GameObject::create(name_ + "(Clone)");
        builder_(*go);
        place(*go);
    } catch (...) {
        // beginBuild() needs its matching endBuild() on this path too, before the exception goes
        // on to the caller.
        internal::hooks(e).endBuild();
        throw;
    }
    internal::hooks(e).endBuild();
    return go;
}

GameObject* Template::instantiate(Transform* parent, bool worldPositionStays) const {
    return build([&](GameObject& go) {
        if (parent) go.transform()->setParent(parent, worldPositionStays);
    });
}

GameObject* Template::instantiate(Vec3 position, Quat rotation, Transform* parent) const {
    return build([&](GameObject& go) {
        // The parent comes first because the two setters below convert from world to local through
        // the current parent: x 12 under an unrotated, unscaled parent at x 10 becomes local x 2.
        if (parent) go.transform()->setParent(parent, false);
        go.transform()->setPosition(position);
        go.transform()->setRotation(rotation);
    });
}

GameObject* Template::prototype() const {
    Engine& e = Engine::current();
    auto& made = e.perRun<Prototypes>().made;
    auto it = made.find(this);
    if (it != made.end()) return it->second;
    GameObject* go = internal::hooks(e).buildPrototype([&] {
        GameObject* g = GameObject::create(name_);
        builder_(*g);
        return g;
    });
    // Stored after the build, so a builder that throws leaves no entry and the next call tries
    // again.
    made[this] = go;
    return go;
}

// A template with a name already in use replaces the earlier one; t must not be null.
void Template::add(std::shared_ptr<Template> t) { registry().byName[t->name()] = std::move(t); }

std::shared_ptr<Template> Template::find(const std::string& name) {
    auto& m = registry().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

}  // namespace engine
