/*
 * Drives one edit in the decoration scene by finger: a floor prop is dragged to another cell,
 * placed and saved. The drag is worked out in world space from the prop, its grid and its lift,
 * then turned into screen points for PlayThrough. Cells are tried in the order of kMoves until the
 * prop has moved and may be placed. The placed prop's text goes into play.notes, where the later
 * home step compares it with the rebuilt house, so the order of the two steps matters.
 */
#include "scenes/play/decor_steps.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "_Scripts/DecorGameplay/Props.h"
#include "_Scripts/DecorGameplay/Room.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/DecorManager.h"
#include "engine/core/core.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/tilemap/grid.h"
#include "scenes/decor_scene.h"
#include "scenes/home_scene.h"
#include "scenes/play/home_steps.h"

namespace scenes {

namespace {

// Floor cells tried, as steps from where the prop stands, until one takes it.
constexpr engine::Vec3Int kMoves[] = {{2, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, -2, 0}, {3, 1, 0}, {-3, -1, 0}, {1, 3, 0}};

// The text has the form "<class>-12 (1.500, -0.250, 0.000)". HomeReturn cuts it at the first space
// and compares the whole of it with a text it formats itself, so the two formats must change
// together.
std::string describe(const Props& prop) {
    const engine::Vec3 at = prop.transform()->position();
    return fmt::format("{}-{} ({:.3f}, {:.3f}, {:.3f})", Zet::enumName(prop.pClass), prop.id, at.x, at.y, at.z);
}

// The first prop standing on the floor of the room shown, carpets aside.
Props* startingProp(DecorManager& decor) {
    // Null, for no room or no fitting prop, makes the step fail before any drag.
    if (!decor.room) return nullptr;
    for (const auto& object : decor.room->listObject)
        if (Props* prop = object ? object->getComponent<Props>() : nullptr)
            if (prop->placeType == Zet::PlaceType::Floor && !prop->IsCarpet()) return prop;
    return nullptr;
}

// Where a finger presses the prop: the middle of its collider, else its position.
engine::Vec3 pressPoint(const Props& prop) {
    if (auto* collider = prop.gameObject()->getComponentInChildren<engine::Collider2D>()) return collider->bounds().center;
    return prop.transform()->position();
}

class DecorEdit : public PlayStep {
public:
    std::string name() const override { return "decoration"; }
    // Twice the default, since one step covers a scene load, up to seven drags, the save and the
    // way out.
    float timeout() const override { return 60; }
    engine::Routine run(PlayThrough& play) override {
        co_await play.enter("Decor", std::string(kDecorScene));
        if (play.failed()) co_return;
        // Held by handle: a frame later either may be gone.
        engine::Handle<DecorManager> decor(DecorManager::instance());
        engine::Handle<Props> held(decor ? startingProp(*decor) : nullptr);
        if (!held) {
            play.fail("the room shown has no starting prop");
            co_return;
        }
        // Kept as the fixed reference for the whole loop; each drag's result is measured against
        // it.
        const engine::Vec3 from = held->transform()->position();
        play.say("starting prop " + describe(*held));

        bool moved = false;
        for (const engine::Vec3Int& move : kMoves) {
            // The handle was tested before the loop and is tested again after each drag, so it is
            // set here.
            Props* prop = held.get();
            engine::Camera* camera = engine::Camera::main();
            const engine::Grid* grid = prop->grid.get();
            // Without a camera or a grid no drag can be worked out; `moved` stays false and the
            // step fails below.
            if (!camera || !grid) break;
            const engine::Vec3 press = pressPoint(*prop);
            // The step is counted from the cell the prop is in now: from cell (4, 1), the move {2,
            // 0, 0} aims at the centre of (6, 1).
            const engine::Vec3 cell = grid->getCellCenterWorld(grid->worldToCell(prop->transform()->position()) + move);
            // The prop keeps its offset from the finger, and rides above it by its lift.
            const float lift = prop->placeType == Zet::PlaceType::Table ? 2.25f : 1.5f;
            // With the prop at (0, 0), pressed at (0, 0.5), a cell centre at (2, 1) and a lift of
            // 1.5, the finger must let go at (0 + 2, 0.5 + 1 - 1.5) = (2, 0).
            const engine::Vec3 release = press + (cell - prop->transform()->position()) - engine::Vec3{0, lift, 0};
            const engine::Vec3 a = camera->worldToScreenPoint(press);
            const engine::Vec3 b = camera->worldToScreenPoint(release);
            co_await play.drag({a.x, a.y}, {b.x, b.y});
            if (!held) {
                play.fail("the prop went away during the drag");
                co_return;
            }
            // Both tests are needed: a prop back at its start has not moved, and one on a cell
            // that refuses it has canPlace false.
            if (engine::Vec3::distance(held->transform()->position(), from) > 0.01f && held->canPlace) {
                play.say("dragged to " + describe(*held));
                moved = true;
                break;
            }
            play.say(fmt::format("cell ({}, {}) does not take it", move.x, move.y));
        }
        if (!moved) {
            play.fail("no free cell took the prop");
            co_return;
        }

        co_await play.tapButton("Place");
        if (play.failed()) co_return;
        // A currentObject still set after the tap counts as not placed.
        if (!decor || !held || decor->currentObject) {
            play.fail("the prop is not placed after place");
            co_return;
        }
        play.say("placed " + describe(*held));
        // Described again after the tap, so the note holds the position the prop has once placed.
        play.notes[kMovedPropNote] = describe(*held);

        co_await play.tapButton("Save");
        if (play.failed()) co_return;
        sayLayout(play);
        // Ends on any scene but this one; the wait for a finished home is left to the step that
        // follows.
        auto leaving = [] { return engine::Engine::current().scenes().activeScene().name != kDecorScene; };
        co_await PlayThrough::until(leaving);
    }

private:
    // The placed-prop texts of the saved layout file, by room and class.
    static void sayLayout(PlayThrough& play) {
        std::ifstream in(DataManager::RoomDataPath());
        // With exceptions off, a missing or malformed file gives a discarded value instead of a
        // throw, and so ends in the same failure as a file without "roomData".
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        if (file.is_discarded() || !file.contains("roomData")) {
            play.fail("no readable layout at " + DataManager::RoomDataPath().string());
            return;
        }
        for (const auto& room : file["roomData"]) {
            // One line is reported per room; a room without an id shows as -1.
            std::string line = fmt::format("saved room {}:", room.value("id", -1));
            for (const auto& [pClass, texts] : room["props"].items())
                for (const auto& text : texts) line += " " + pClass + " " + text.get<std::string>() + ";";
            play.say(line);
        }
    }
};

}  // namespace

std::unique_ptr<PlayStep> decorEditStep() { return std::make_unique<DecorEdit>(); }

}  // namespace scenes
