/*
 * Turns the JSON prop records into engine templates and builds the rows of cells on top of tables.
 * registerPropTemplates parses a record once into a PropRecord, and the template's builder keeps
 * its own copy, so making a prop later needs no JSON. build then puts the game data on the root, a
 * picture with its placement trigger below it, a touch outline, and a table top or blanket where
 * the record has one. Registration has to come before a prop is looked up by its path.
 */
#include "scenes/prop_templates.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "_Scriptable/RecordJson.h"
#include "_Scripts/DecorGameplay/BedPart.h"
#include "_Scripts/DecorGameplay/Place.h"
#include "_Scripts/DecorGameplay/PlaceCheck.h"
#include "_Scripts/DecorGameplay/PlaceSortingLayer.h"
#include "_Scripts/DecorGameplay/Props.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"

namespace scenes {
namespace {

using engine::Vec2;
using engine::Vec3;

// The parsed form of one record. The defaults of pClass, placeType and rotateType also serve as
// the fallbacks that readRecord passes on for absent fields.
struct PropRecord {
    std::string name;
    Zet::PropClass pClass = Zet::PropClass::Window;
    int id = 0;
    Zet::PlaceType placeType = Zet::PlaceType::Floor;
    Zet::PropsRotate rotateType = Zet::PropsRotate::TwoSide;
    int width = 1;
    int depth = 1;
    bool isOld = false;
    engine::SpritePtr front;
    engine::SpritePtr back;
    int topCells = 0;
    engine::SpritePtr bedPart;
    int addLayer = 1;
};

PropRecord readRecord(const std::string& path, const nlohmann::json& j) {
    using records::field;
    PropRecord r;
    r.name = path;
    r.pClass = field(j, "pClass", r.pClass);
    r.id = field(j, "id", 0);
    r.placeType = field(j, "placeType", r.placeType);
    r.rotateType = field(j, "rotateType", r.rotateType);
    const auto& area = records::member(j, "area");
    // The footprint is at least one cell each way. A width of 0 would otherwise give build a
    // trigger of 0 * 1 - 0.4 = -0.4 units.
    r.width = std::max(1, field(area, "x", 1));
    r.depth = std::max(1, field(area, "y", 1));
    r.isOld = field(j, "isOld", false);
    r.front = records::spriteOf(records::member(j, "sprite"));
    r.back = records::spriteOf(records::member(j, "back"));
    r.topCells = field(j, "topCells", 0);
    const auto& part = records::member(j, "bedPart");
    r.bedPart = records::spriteOf(records::member(part, "sprite"));
    r.addLayer = field(part, "addLayer", 1);
    return r;
}

// Built on the first call and then shared by all props. It is handed out as const, so one prop
// cannot change the states of the others.
std::shared_ptr<const engine::AnimatorController> landingController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->states = {{"Idle", {"Idle", 1, true}}, {Props::LandingState, {Props::LandingState, 0.3f, false}}};
        c->defaultState = "Idle";
        return c;
    }();
    return controller;
}

// The object is parented before it is placed, so `at` is read in the parent's space.
engine::GameObject* child(engine::Transform* parent, const char* name, Vec3 at = {}) {
    auto* o = engine::GameObject::create(name);
    o->transform()->setParent(parent, false);
    o->transform()->setLocalPosition(at);
    return o;
}

void build(const PropRecord& r, engine::GameObject& root) {
    auto* prop = root.addComponent<Props>();
    prop->pClass = r.pClass;
    prop->id = r.id;
    prop->placeType = r.placeType;
    prop->rotateType = r.rotateType;
    prop->area.size = {r.width, r.depth, 1};
    prop->boundsInt.size = prop->area.size;
    prop->isOld = r.isOld;
    prop->spr = r.front;
    // A four-side prop gets two entries in any case: a missing back picture is replaced by the
    // front one.
    if (r.rotateType == Zet::PropsRotate::FourSide) prop->renderers = {r.front, r.back ? r.back : r.front};
    root.addComponent<engine::Animator>()->setController(landingController());

    // The picture sits over the middle of the footprint; mirroring it leaves the cells it covers.
    const float lift = r.placeType == Zet::PlaceType::Wall ? kWallLift : 0.0f;
    // The root stands at the centre of the first cell, so the middle is (n - 1) / 2 cells away. A
    // 3 x 2 floor prop gets (1, 0.25); on a wall the lift makes that (1, 3.25).
    const Vec3 middle{(r.width - 1) * kCellWidth * 0.5f, (r.depth - 1) * kCellHeight * 0.5f + lift, 0};
    auto* picture = child(root.transform(), "Picture", middle);
    picture->addComponent<engine::SpriteRenderer>()->setSprite(r.front);
    auto* trigger = picture->addComponent<engine::BoxCollider2D>();
    const bool small = r.placeType == Zet::PlaceType::Table;
    // The trigger is smaller than the footprint, 1.6 x 0.3 for a 2 x 1 prop, so props on
    // neighbouring cells leave a gap between their triggers. Table items use a fixed square of the
    // same size as the cells made by addTableTop.
    trigger->setSize(small ? Vec2{0.3f, 0.3f} : Vec2{r.width * kCellWidth - 0.4f, r.depth * kCellHeight - 0.2f});
    trigger->setIsTrigger(true);
    auto* check = picture->addComponent<PlaceCheck>();

    // Touches land on the picture's outline.
    const engine::Rect art = r.front ? r.front->rect() : engine::Rect{0, 0, 100, 100};
    // Dividing by 200 gives half the size at 100 pixels per world unit: a picture 300 pixels wide
    // has hw = 1.5. Without a picture the outline is one unit square.
    const float hw = art.width / 200.0f;
    const float hh = art.height / 200.0f;
    // This collider sits on the root and not on the picture, so its points must include the
    // picture's offset.
    root.addComponent<engine::PolygonCollider2D>()->setPoints(
        {{middle.x - hw, middle.y - hh}, {middle.x + hw, middle.y - hh}, {middle.x + hw, middle.y + hh}, {middle.x - hw, middle.y + hh}});

    // The top cells' grandparent is the table; they lie over its own footprint.
    if (r.topCells > 0)
        for (Place* cell : addTableTop(root, r.topCells, {}, {0, kCellHeight, 0})) check->places.emplace_back(cell);
    if (r.bedPart) {
        // The blanket hangs under the picture, so it follows whatever moves or mirrors the
        // picture.
        auto* part = child(picture->transform(), "Blanket", {0, -0.1f, 0});
        part->addComponent<engine::SpriteRenderer>()->setSprite(r.bedPart);
        part->addComponent<BedPart>()->addLayer = r.addLayer;
    }
}

}  // namespace

// Cell i lies at i * step inside the container: with a step of 0.5 upwards, three cells stand at
// 0, 0.5 and 1. A count of 0 returns an empty list but still creates the container. The returned
// pointers are components of the new objects, not the caller's to free.
std::vector<Place*> addTableTop(engine::GameObject& root, int count, Vec3 at, Vec3 step) {
    auto* container = child(root.transform(), "Top", at);
    container->addComponent<PlaceSortingLayer>()->placeType = Zet::PlaceType::Table;
    static const auto cellSprite = engine::Sprite::create(nullptr, engine::Rect{0, 0, 30, 30});
    std::vector<Place*> cells;
    for (int i = 0; i < count; ++i) {
        auto* marker = child(container->transform(), "TopCell", step * static_cast<float>(i));
        marker->setLayer(kMarkerLayer);
        marker->addComponent<engine::SpriteRenderer>()->setSprite(cellSprite);
        auto* box = marker->addComponent<engine::BoxCollider2D>();
        box->setSize({0.3f, 0.3f});
        box->setIsTrigger(true);
        auto* place = marker->addComponent<Place>();
        place->placeType = Zet::PlaceType::Table;
        place->defaultColor = {1, 1, 1, 0.35f};
        cells.push_back(place);
    }
    return cells;
}

void registerPropTemplates() {
    for (const std::string& path : engine::Resources::list("Props", ".json")) {
        auto asset = engine::Resources::loadText(path);
        const auto j = asset ? nlohmann::json::parse(asset->text, nullptr, false) : nlohmann::json();
        // Parsing runs without exceptions, so broken text yields a discarded value and a missing
        // asset a null one. Neither is an object, so both end here, and one bad record does not
        // stop the rest.
        if (!j.is_object()) {
            engine::Log::error("The prop record " + path + " cannot be read");
            continue;
        }
        const PropRecord record = readRecord(path, j);
        // The record is captured by value because the builder runs long after this loop's local is
        // gone.
        engine::Template::add(
            std::make_shared<engine::Template>(path, [record](engine::GameObject& root) { build(record, root); }));
    }
}

}  // namespace scenes
