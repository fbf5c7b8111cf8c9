/*
 * Registers the named templates from which the home scene's characters, roster button and tap
 * effects are made. A builder receives a root object and adds components to it; the small helpers
 * above the registration hold the parts that several builders share. The avatar and the visiting
 * characters are put together alike: a skinned figure as a child, a navigation agent and a touch
 * box on the root, and a controlling component whose fields point at them. The figures are
 * themselves instances of the character templates, looked up by name while a builder runs, so
 * those names must be known by then.
 */
#include "scenes/home_templates.h"

#include <memory>
#include <string>

#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_Scripts/NPC/NPCsUtilitis.h"
#include "_Scripts/NPC/NpcUIButton.h"
#include "_Scripts/System/MainCharacter.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "scenes/character_templates.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/palette.h"

namespace scenes {
namespace {

// Goes to the avatar's agent and the visitors' agents alike through addAgent, so a change here
// alters the pace of both.
constexpr float kWalkSpeed = 1.5f;
// A character's touch area: its body, from the feet up.
constexpr engine::Vec2 kBodySize{1.2f, 2.6f};

// Makes the figure a child of `root` and answers its Character, which the caller stores in its own
// component. Called before anything else is parented to the root, it gives the figure child index
// 0.
Game::Character* addFigure(engine::GameObject& root) {
    engine::GameObject* figure = engine::Template::find(std::string(kCharacterTemplate))->instantiate(root.transform());
    figure->setName("Character");
    return figure->getComponent<Game::Character>();
}

void addBody(engine::GameObject& root) {
    auto* box = root.addComponent<engine::BoxCollider2D>();
    box->setSize(kBodySize);
    // The box is centred on its offset, so half the height lifts its lower edge to the root's
    // origin: with a height of 2.6 the centre is at 1.3 and the box runs from 0 to 2.6.
    box->setOffset({0, kBodySize.y / 2});
}

engine::NavAgent* addAgent(engine::GameObject& root) {
    auto* agent = root.addComponent<engine::NavAgent>();
    agent->setSpeed(kWalkSpeed);
    agent->setStoppingDistance(0.05f);
    return agent;
}

engine::GameObject* badge(engine::GameObject& root, const std::string& name, engine::Color colour) {
    engine::GameObject* b = engine::GameObject::create(name);
    b->transform()->setParent(root.transform(), false);
    // The badge's centre is 0.6 above the 2.6 top of the touch box, so it hangs over the head. If
    // kBodySize grows, this height has to grow with it.
    b->transform()->setLocalPosition({0, 3.2f, 0});
    auto* renderer = b->addComponent<engine::SpriteRenderer>();
    renderer->setSprite(engine::Sprite::create(nullptr, {0, 0, 40, 40}, {0.5f, 0.5f}, 100));
    renderer->setColor(colour);
    renderer->setSortingOrder(5100);
    return b;
}

// The shared body of the three visiting templates, which differ in `kind`. The figure and the
// agent are stored in the component here, so code that spawns a visitor can use npc->character at
// once, as the dressing of the walkers does.
void visitor(engine::GameObject& root, Zet::NPC kind) {
    auto* npc = root.addComponent<NPCsUtilitis>();
    npc->npcType = kind;
    npc->character = addFigure(root);
    npc->agent = addAgent(root);
    addBody(root);
}

void effect(engine::GameObject& root, engine::Color colour) {
    auto* particles = root.addComponent<engine::ParticleSystem>();
    (void)particles;
    auto* renderer = root.addComponent<engine::SpriteRenderer>();
    renderer->setSprite(engine::Sprite::create(nullptr, {0, 0, 30, 30}, {0.5f, 0.5f}, 100));
    renderer->setColor(colour);
    // Higher than the 5100 of the badges, so an effect is drawn in front of them.
    renderer->setSortingOrder(6000);
    // Set in the builder, so an instance removes itself after its time and the code that spawns it
    // has nothing to clean up.
    engine::destroy(&root, 1.0f);
}

void add(std::string_view name, engine::Template::Builder builder) {
    engine::Template::add(std::make_shared<engine::Template>(std::string(name), std::move(builder)));
}

}  // namespace

void registerHomeTemplates() {
    add(kAvatarTemplate, [](engine::GameObject& root) {
        auto* avatar = root.addComponent<MainCharacter>();
        avatar->character = addFigure(root);
        avatar->agent = addAgent(root);
        addBody(root);
    });
    add(kWalkerTemplate, [](engine::GameObject& root) { visitor(root, Zet::NPC::Moving); });
    add(kRosterCharacterTemplate, [](engine::GameObject& root) { visitor(root, Zet::NPC::Creation); });
    add(kMissionCharacterTemplate, [](engine::GameObject& root) {
        visitor(root, Zet::NPC::Base);
        // Finds the component that visitor() has just added, so that call has to come first.
        auto* npc = root.getComponent<NPCsUtilitis>();
        npc->missionReady = true;
        npc->missionNotice = badge(root, "MissionNotice", kit::palette::accent);
        npc->dialogueNotice = badge(root, "DialogueNotice", kit::palette::ink);
    });
    add(kRosterButtonTemplate, [](engine::GameObject& root) {
        // The rectangle comes first because kit::image needs one to put its image on, and the
        // button needs that image to be touched.
        auto* frame = root.addComponent<engine::RectTransform>();
        frame->setSizeDelta(kit::size::swatch);
        kit::image(frame, kit::palette::panel);
        root.addComponent<NpcUIButton>();
        kit::silentButton(root);
        engine::GameObject* figure = engine::Template::find(std::string(kCharacterUITemplate))->instantiate(root.transform());
        // The image and the button are components of the root, not children, so the figure takes
        // index 0, where the roster button's users expect the outfit.
        figure->transform()->setSiblingIndex(0);
    });
    add(kClickEffectTemplate, [](engine::GameObject& root) { effect(root, kit::palette::accent); });
    add(kPlaceEffectTemplate, [](engine::GameObject& root) { effect(root, kit::palette::gold); });
    add(kRevealEffectTemplate, [](engine::GameObject& root) { effect(root, kit::palette::accent); });
}

}  // namespace scenes
