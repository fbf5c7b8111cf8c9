/*
 * Restores one level's saved result on the home map and hands the level to its visiting character.
 * start() loads the item records, tile and paint under the level's name; an empty record list
 * means the level is not finished, and the room is hidden. Otherwise Instantiate() turns each
 * record into a copy of its item under room, at once or three seconds later when the level has
 * just been won. Both delayed steps are held in tweens that onDestroy() stops.
 */
#include "_Scripts/System/MainSceneSpot.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_Scriptable/ModeLevelData.h"
#include "_Scripts/CleanerGameplay/CleanerItem.h"
#include "_Scripts/Data/Enums.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/System/DataManager.h"
#include "_Scripts/System/MainManager.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/prefs.h"
#include "engine/store/save_store.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tween/tweens.h"
#include "engine/tween/transform_tweens.h"

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The whole text must be one number once outer spaces are gone: "7" passes, while "7a", "+7" and
// an empty text give nullopt. from_chars ignores the locale, so the decimal sign is a point on
// every device.
template <class T>
std::optional<T> number(std::string_view text) {
    text = trimmed(text);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty parts are kept, so n separators give n + 1 parts and an empty text gives one empty part;
// callers can rely on the count to check the form. The parts are views into text, which must
// outlive them.
std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t cut = text.find(at);
        parts.push_back(text.substr(0, cut));
        if (cut == std::string_view::npos) return parts;
        text.remove_prefix(cut + 1);
    }
}

}  // namespace

// "(1, 2.5, -3)" loses its brackets, splits into three parts, and number() drops the spaces,
// giving 1, 2.5 and -3. A bad part turns the whole vector to zero, not just its own coordinate.
engine::Vec3 MainSceneSpot::StringToVector3(std::string_view text) {
    while (!text.empty() && (text.front() == '(' || text.front() == ')')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '(' || text.back() == ')')) text.remove_suffix(1);
    const std::vector<std::string_view> parts = split(text, ',');
    if (parts.size() != 3) return {};
    const auto x = number<float>(parts[0]), y = number<float>(parts[1]), z = number<float>(parts[2]);
    if (!x || !y || !z) return {};
    return {*x, *y, *z};
}

void MainSceneSpot::ApplyTiles() {
    DataManager* data = DataManager::instance();
    auto pick = [](const std::vector<engine::SpritePtr>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
    };
    // The sprite is changed on the tile itself, so the maps showing it need the refresh below. An
    // index outside the list, or no data store, clears the sprite.
    if (tile) tile->sprite = data ? pick(data->Tile, tileId) : nullptr;
    if (paint) paint->sprite = data ? pick(data->Paint, paintId) : nullptr;
    for (const auto& map : render)
        if (map) map->refreshAllTiles();
}

void MainSceneSpot::start() {
    if (!level) {
        if (room) room->gameObject()->setActive(false);
        return;
    }
    const std::string key = level->name;
    // Each load passes the field's present value as the default, so a level with nothing stored
    // keeps what the scene set.
    itemPos = engine::SaveStore::load(key, itemPos);
    tileId = engine::SaveStore::load(key + "_tile", tileId);
    paintId = engine::SaveStore::load(key + "_paint", paintId);
    ApplyTiles();

    // This comes before the check for an unfinished level, because the visitor needs its level
    // record and outfit in both cases.
    if (npc) {
        npc->level = level;
        npc->cName = level->cName;
        if (Game::Character* character = npc->character.get())
            if (Game::CharacterSkin* skin = character->skin()) {
                // Also its base set, so the character's own start does not put another on.
                skin->_setBase = level->characterSkin;
                skin->_equipSetBaseAtStart = true;
                skin->EquipSet(level->characterSkin, true);
            }
    }
    if (itemPos.empty()) {
        if (room) room->gameObject()->setActive(false);
        return;
    }
    if (npc) npc->DoneMission();

    // Both conditions must hold: a room beyond the first is open, and this is the level recorded
    // in "progressEff". Other finished levels build their room straight away.
    if (engine::Prefs::getInt("Open Room") > 0 && engine::Prefs::getInt("progressEff") == level->id) {
        // Just won: the camera flies here, keeping its own depth, and the room appears at 3 s.
        engine::Handle<MainSceneSpot> self(this);
        // Timeline from start: one second of waiting, one second of flight, the effect at two
        // seconds and the room from build_ at three.
        flight_ = engine::tweens::delayedCall(1.0f, [self] {
            engine::Camera* camera = engine::Camera::main();
            if (!self || !camera) return;
            const engine::Vec3 at = self->transform()->position();
            // The running delayed call is replaced by the move in the same field, so onDestroy()
            // stops whichever of the two is active.
            self->flight_ = engine::tweens::move(camera->transform(), {at.x, at.y, camera->transform()->position().z}, 1.0f)
                                .onComplete([self] {
                                    MainManager* house = MainManager::instance();
                                    if (self && house && house->effect) house->effect->instantiate(self->transform()->position(), engine::Quat::identity());
                                });
        });
        build_ = engine::tweens::delayedCall(3.0f, [self] {
            if (self) self->Instantiate();
        });
    } else {
        Instantiate();
    }
}

void MainSceneSpot::onDestroy() {
    flight_.kill();
    build_.kill();
}

void MainSceneSpot::update() {
    // A development aid: A puts the stored tile and paint on again.
    if (engine::Input::getKeyDown(engine::KeyCode::A)) ApplyTiles();
}

// A record is class+id+position+order+scale, such as "<class>+4+(1, 2, 0)+7+-1". With startLayer
// 100 that item gets sorting order 107 and is mirrored by its x scale of -1. A bad record is
// logged and skipped, and the others are still built. Each call adds new copies without removing
// earlier ones.
void MainSceneSpot::Instantiate() {
    DataManager* data = DataManager::instance();
    if (!room || !data) return;
    for (const std::string& record : itemPos) {
        const std::vector<std::string_view> parts = split(record, '+');
        const auto skip = [&](std::string_view why) {
            engine::Log::warning(fmt::format("Finished room \"{}\": record \"{}\" skipped, {}", level ? level->name : "", record, why));
        };
        if (parts.size() != 5) {
            skip("it has not five parts");
            continue;
        }
        const std::optional<Zet::PropClass> pClass = Zet::parseEnum<Zet::PropClass>(parts[0]);
        // Writing the value back to its name and comparing admits only the exact enum name.
        if (!pClass || std::string_view(Zet::enumName(*pClass)) != parts[0]) {
            skip("its class is unknown");
            continue;
        }
        const auto id = number<int>(parts[1]);
        // An id that is not a number ends up as a null template too, so the one test below covers
        // both cases.
        const engine::TemplateRef item = id ? data->ItemTemplate(*pClass, *id) : nullptr;
        if (!item) {
            skip("its item is not among the cleaning items of its class");
            continue;
        }
        const auto order = number<int>(parts[3]);
        const auto scaleX = number<float>(parts[4]);
        if (!order || !scaleX) {
            skip("its order or scale is not a number");
            continue;
        }
        engine::GameObject* copy = item->instantiate(room.get());
        // The position is local to room, so the whole rebuilt room moves with its parent.
        copy->transform()->setLocalPosition(StringToVector3(parts[2]));
        if (auto* item = copy->getComponent<CleanerItem>()) {
            // The picture stays; the cleaning behaviour goes.
            try {
                // ItemRenderer() can throw; the catch keeps one item without a picture from
                // stopping the rest, and that item still loses its CleanerItem below.
                item->ItemRenderer().setSortingOrder(*order + startLayer);
            } catch (const std::exception& e) {
                engine::Log::error(fmt::format("Finished room item \"{}\" has no picture: {}", copy->name(), e.what()));
            }
            engine::destroyImmediate(item);
        } else if (auto* sprite = copy->getComponent<engine::SpriteRenderer>()) {
            sprite->setSortingOrder(*order + startLayer);
        }
        copy->transform()->setLocalScale({*scaleX, 1, 1});
    }
}
