/*
 * Drives characters in a live engine and reads back what they wear, draw and play. Tests that
 * spawn a character take it from a template, change its outfit, clip or frame through its skin,
 * animation or fit component, and then look at the slots, the draw list, slot colours or the
 * current animation track. Costumes come from the shared catalogue by skin name. Saved outfits
 * live in the global album, so tests that use it set or clear it first. Timed behaviour is checked
 * by advancing the engine just short of a deadline and then past it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "_GAME/Scripts/Data/DataAlbum.h"
#include "_GAME/Scripts/Factory/FactoryCostume.h"
#include "_GAME/Scripts/Logic/Character/Character.h"
#include "_GAME/Scripts/Logic/Character/CharacterAnimation.h"
#include "_GAME/Scripts/Logic/Character/CharacterFit.h"
#include "_GAME/Scripts/Logic/Character/CharacterHelper.h"
#include "_GAME/Scripts/Logic/Character/CharacterSkin.h"
#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_GAME/Scripts/Logic/DressUp/DressUp.h"
#include "_GAME/Scripts/Logic/DressUp/DressUpCharacter.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/costume_fixture.h"
#include "scenes/character_templates.h"

namespace {

using Game::CostumeType;

// The costume fixture is built first, so the costume templates are already registered when the
// character templates are added.
class CharacterTest : public costume_test::CostumeTest {
protected:
    CharacterTest() {
        // The constructor runs for each test, but a static local is initialised once per program,
        // so the templates are registered a single time. The comma expression turns the call into
        // a value that can initialise it.
        static const bool registered = (scenes::registerCharacterTemplates(), true);
        (void)registered;
    }

    // Instantiates the template and steps the engine once, so start-time work such as dressing in
    // the base outfit or fitting a frame is done before the test looks. The engine keeps the
    // object; callers hold a plain pointer that ends with it.
    Game::Character* spawn(std::string_view name = scenes::kCharacterTemplate) {
        auto* go = engine::Template::find(std::string(name))->instantiate();
        step();
        return go->getComponent<Game::Character>();
    }
    // Uses EXPECT because GTest's ASSERT macros need a function returning void. A wrong name
    // therefore records a failure with the skin in its message and still hands null to the caller.
    static Game::Costume* costume(std::string_view skin) {
        Game::Costume* c = Game::FactoryCostume::GetCostume(skin);
        EXPECT_NE(c, nullptr) << skin;
        return c;
    }
    // The skin name worn in the slot, "" when it is empty.
    static std::string worn(Game::CharacterSkin* skin, CostumeType type) {
        Game::Costume* c = skin->GetCostume(type);
        return c ? c->skin() : "";
    }
    // Reads the sprites from the renderer's draw list, so it tells what is really shown rather
    // than what the slots claim. It needs a character with a skeletonAnimation(), which the UI
    // template does not have.
    static std::vector<std::string> drawnSprites(Game::Character* character) {
        std::vector<std::string> out;
        for (const auto& d : character->skeletonAnimation()->drawList()) out.push_back(d.attachment->sprite);
        return out;
    }
    // Compares whole names, with the folder prefix added here: "hat_cap" looks for exactly
    // "Character/hat_cap".
    static bool draws(Game::Character* character, const std::string& sprite) {
        auto sprites = drawnSprites(character);
        return std::find(sprites.begin(), sprites.end(), "Character/" + sprite) != sprites.end();
    }
    // The slot name must exist in the skeleton, as the lookup result is used directly.
    static engine::Color slotColor(Game::Character* character, std::string_view slot) {
        return character->skeletonAnimation()->skeleton()->findSlot(slot)->color();
    }
    // An idle track has no entry, which is answered as "" so that a comparison fails with a
    // readable message instead of crashing.
    static std::string playing(Game::Character* character) {
        auto entry = character->skeletonAnimation()->animationState()->current(Game::CharacterAnimation::s_layerAll);
        return entry ? entry->animation().name : "";
    }
};

TEST_F(CharacterTest, StartsInTheBaseOutfitWithEveryPartDrawn) {
    auto* character = spawn();
    auto* skin = character->skin();
    EXPECT_EQ(worn(skin, CostumeType::Shirt), "shirt_basic");
    EXPECT_EQ(worn(skin, CostumeType::Body_Color), "body_color_light");
    for (const char* sprite : {"body_body", "body_head", "shirt_basic", "pants_basic", "shoes_basic", "hair_front_basic"})
        EXPECT_TRUE(draws(character, sprite)) << sprite;
    // The skeleton wears one skin merged from all the worn pieces, not the skin of a single
    // costume.
    EXPECT_EQ(character->skeletonAnimation()->skeleton()->skin()->name(), "character-combined");
    // The root is the transform of the skeleton itself, below the character's own object. Flipping
    // relies on that split.
    EXPECT_EQ(character->root(), character->skeletonAnimation()->transform());
    EXPECT_NE(character->animationComp(), nullptr);
    EXPECT_NE(character->fit(), nullptr);
}

// Puts on every set and then every costume of every type, one after another on the same character.
// The capture opens before the spawn, so an error logged while dressing in the base outfit counts
// too.
TEST_F(CharacterTest, EveryCatalogueSkinExistsInTheSkeleton) {
    engine::Log::Capture log;
    auto* skin = spawn()->skin();
    for (auto& set : Game::FactoryCostume::sets()) skin->EquipSet(set, true);
    for (Game::CostumeType type : Game::CostumeTypeHelper::Types())
        for (Game::Costume* c : Game::FactoryCostume::GetCostumesByType(type)) skin->Equip(c, true);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(CharacterTest, ADressTakesOffShirtAndPantsAndAShirtBringsBackTheBasePants) {
    auto* character = spawn();
    auto* skin = character->skin();
    skin->Equip(costume("shirt_red"), true);
    skin->Equip(costume("pants_jeans"), true);
    // A dress takes the place of both upper and lower clothes, so the two slots go empty although
    // neither was taken off by name.
    skin->Equip(costume("dress_blue"), true);
    EXPECT_EQ(worn(skin, CostumeType::Shirt), "");
    EXPECT_EQ(worn(skin, CostumeType::Pants), "");
    EXPECT_TRUE(draws(character, "dress_blue"));
    EXPECT_FALSE(draws(character, "shirt_red"));

    // The shirt drives out the dress, which would leave the legs bare. The gap is filled with
    // pants_basic from the base outfit, not with the jeans worn before the dress: replaced clothes
    // are not remembered.
    skin->Equip(costume("shirt_stripe"), true);
    EXPECT_EQ(worn(skin, CostumeType::Dress), "");
    EXPECT_EQ(worn(skin, CostumeType::Shirt), "shirt_stripe");
    EXPECT_EQ(worn(skin, CostumeType::Pants), "pants_basic");
    EXPECT_TRUE(draws(character, "pants_basic"));
    EXPECT_FALSE(draws(character, "dress_blue"));
}

// A skirt clashes with pants only, so shirt_red must survive both swaps. Had the skirt been
// treated like a dress, the shirt slot would be empty or back to the base.
TEST_F(CharacterTest, PantsOverASkirtKeepTheShirt) {
    auto* skin = spawn()->skin();
    skin->Equip(costume("shirt_red"), true);
    skin->Equip(costume("skirt_mini"), true);
    EXPECT_EQ(worn(skin, CostumeType::Pants), "");
    skin->Equip(costume("pants_jeans"), true);
    EXPECT_EQ(worn(skin, CostumeType::Skirt), "");
    EXPECT_EQ(worn(skin, CostumeType::Shirt), "shirt_red");
    EXPECT_EQ(worn(skin, CostumeType::Pants), "pants_jeans");
}

// Checks the exclusion in both directions: the cloak removes the denim jacket, then the leather
// jacket removes the cloak.
TEST_F(CharacterTest, JacketAndCloakExcludeEachOther) {
    auto* skin = spawn()->skin();
    skin->Equip(costume("jacket_denim"), true);
    skin->Equip(costume("cloak_red"), true);
    EXPECT_EQ(worn(skin, CostumeType::Jacket), "");
    skin->Equip(costume("jacket_leather"), true);
    EXPECT_EQ(worn(skin, CostumeType::Cloak), "");
    EXPECT_EQ(worn(skin, CostumeType::Jacket), "jacket_leather");
}

TEST_F(CharacterTest, UnequipFallsBackToTheBaseOutfitOnlyWhereTheTypeDoes) {
    struct Case {
        const char* wear;
        CostumeType type;
        const char* after;  // what the slot holds once taken off
    };
    // Hat and glasses may be left off, so their slots end empty. Shoes, eyes, body colour and
    // shirt must hold something, so they return to the base piece.
    const Case cases[] = {
        {"hat_cap", CostumeType::Hat, ""},
        {"shoes_boot", CostumeType::Shoes, "shoes_basic"},
        {"eyes_cat", CostumeType::Eyes, "eyes_basic"},
        {"glasses_sun", CostumeType::Glasses, ""},
        {"body_color_dark", CostumeType::Body_Color, "body_color_light"},
        {"shirt_red", CostumeType::Shirt, "shirt_basic"},
    };
    auto* character = spawn();
    auto* skin = character->skin();
    // One character goes through all the cases in turn. That works because each case ends with its
    // slot back at the resting value.
    for (const auto& c : cases) {
        skin->Equip(costume(c.wear), true);
        skin->Unequip(c.type, true);
        EXPECT_EQ(worn(skin, c.type), c.after) << c.wear;
        EXPECT_FALSE(draws(character, c.wear)) << c.wear;
    }
}

// A dress covers two slots and a skirt one, so taking off the dress has to restore shirt and
// pants, while the skirt has to restore the pants.
TEST_F(CharacterTest, TakingOffADressOrSkirtPutsBackTheBaseClothes) {
    auto* skin = spawn()->skin();
    skin->Equip(costume("dress_party"), true);
    skin->Unequip(CostumeType::Dress, true);
    EXPECT_EQ(worn(skin, CostumeType::Shirt), "shirt_basic");
    EXPECT_EQ(worn(skin, CostumeType::Pants), "pants_basic");
    skin->Equip(costume("skirt_pleated"), true);
    skin->Unequip(CostumeType::Skirt, true);
    EXPECT_EQ(worn(skin, CostumeType::Pants), "pants_basic");
}

TEST_F(CharacterTest, CostumesArrayFollowsTheOrderSlotsWereFirstFilled) {
    auto* skin = spawn()->skin();
    // Removes the base outfit first. Otherwise its pieces would already have claimed their places
    // and the hat could not come first.
    skin->Clear(false);
    skin->Equip(costume("hat_cap"), false);
    skin->Equip(costume("shirt_red"), false);
    // Replaces hat_cap in the slot that was filled first, so the hat keeps position 0.
    skin->Equip(costume("hat_witch"), false);
    skin->Equip(costume("dress_blue"), false);  // empties the shirt slot, which keeps its place
    // The shirt slot was filled second and regains position 1, the dress drops out, and the base
    // pants follow. The result is hat_witch, shirt_stripe, pants_basic, whatever the order of the
    // last calls.
    skin->Equip(costume("shirt_stripe"), false);
    EXPECT_EQ(skin->GetCostumesArray(), (std::vector<std::string>{"hat_witch", "shirt_stripe", "pants_basic"}));
    EXPECT_TRUE(skin->HasCostume(costume("hat_witch")));
    EXPECT_FALSE(skin->HasCostume(costume("hat_cap")));
    // Slots such as the dress are empty at this point, and null must not be taken as a match for
    // an empty slot.
    EXPECT_FALSE(skin->HasCostume(nullptr));
}

TEST_F(CharacterTest, EquippingADictionaryWearsThatVeryDictionary) {
    auto* character = spawn();
    auto* skin = character->skin();
    auto outfit = std::make_shared<Game::CostumeDict>();
    outfit->set(CostumeType::Dress, costume("dress_party"));
    // The skin keeps the shared dictionary itself, not a copy. The pointer comparison and the hat
    // added afterwards through the test's own pointer both depend on this.
    skin->Equip(outfit);
    EXPECT_EQ(skin->costumeDict(), outfit);
    EXPECT_TRUE(draws(character, "dress_party"));
    EXPECT_FALSE(draws(character, "shirt_basic"));
    outfit->set(CostumeType::Hat, costume("hat_straw"));
    EXPECT_EQ(worn(skin, CostumeType::Hat), "hat_straw");

    // A typed empty pointer selects the dictionary overload. It means the base outfit, and the hat
    // put into the earlier dictionary goes away with it.
    skin->Equip(std::shared_ptr<Game::CostumeDict>());
    EXPECT_EQ(worn(skin, CostumeType::Shirt), "shirt_basic");
    EXPECT_EQ(worn(skin, CostumeType::Hat), "");
}

TEST_F(CharacterTest, EquipSetWearsTheSetAndItsBodyColour) {
    auto* skin = spawn()->skin();
    // The set is chosen by its position in the shipped catalogue, so reordering the sets there
    // breaks the expected names below.
    auto& party = Game::FactoryCostume::sets().at(2);
    skin->EquipSet(party, true);
    EXPECT_EQ(worn(skin, CostumeType::Dress), "dress_party");
    EXPECT_EQ(worn(skin, CostumeType::Shirt), "");
    EXPECT_EQ(worn(skin, CostumeType::Body_Color), "body_color_brown");
    skin->EquipBase(false);
    EXPECT_EQ(worn(skin, CostumeType::Dress), "");
    EXPECT_EQ(worn(skin, CostumeType::Shirt), "shirt_basic");
    // Compares addresses: the current costume set is the skin's own base set, returned by
    // reference.
    EXPECT_EQ(&skin->GetCurrentCostume(), &skin->_setBase);
}

TEST_F(CharacterTest, TheBodyColourTintsEveryBodySlotAndWhiteWithoutOne) {
    // A hand-made body colour whose swatch image is pure red, so a red slot cannot be mistaken for
    // one of the shipped tones. The tint is taken from the image in the costume's child.
    engine::Template::add(std::make_shared<engine::Template>("Test/body_red", [](engine::GameObject& root) {
        auto* c = root.addComponent<Game::Costume>();
        c->_skin = "body_red";
        c->_type = CostumeType::Body_Color;
        engine::RectTransform* swatch = engine::ui::createUIObject("Color", root.transform());
        swatch->gameObject()->addComponent<engine::Image>()->setColor(engine::Color::red());
    }));
    Game::Costume* red = engine::Template::find("Test/body_red")->prototype()->getComponent<Game::Costume>();
    auto* character = spawn();
    auto* skin = character->skin();
    // The base set is rebuilt with the same clothes but no body colour. Without this, unequipping
    // would fall back to body_color_light and the untinted case could not be reached.
    Game::CostumeSet withoutColour;
    withoutColour._costumes = skin->_setBase._costumes;
    skin->_setBase = withoutColour;
    skin->Equip(red, true);
    for (const char* slot : {"leg_l", "leg_r", "body", "arm_l", "arm_r", "head"}) EXPECT_EQ(slotColor(character, slot), engine::Color::red()) << slot;
    // Clothing slots stay white, so the skin tone does not stain what is worn over it.
    EXPECT_EQ(slotColor(character, "shirt"), engine::Color::white());
    skin->Unequip(CostumeType::Body_Color, true);
    for (const char* slot : {"leg_l", "body", "head"}) EXPECT_EQ(slotColor(character, slot), engine::Color::white()) << slot;
}

TEST_F(CharacterTest, SetFlipMirrorsTheFirstChildOnly) {
    auto* character = spawn();
    // Unequal scales show that only x changes sign and that its size is kept: 2 becomes -2, while
    // y stays 3.
    character->root()->setLocalScale({2, 3, 1});
    character->skin()->SetFlip(true);
    EXPECT_EQ(character->root()->localScale(), engine::Vec3(-2, 3, 1));
    // A second call with the same value must leave -2 alone. A plain negation would turn it back
    // to 2.
    character->skin()->SetFlip(true);
    EXPECT_EQ(character->root()->localScale(), engine::Vec3(-2, 3, 1));
    character->skin()->SetFlip(false);
    EXPECT_EQ(character->root()->localScale(), engine::Vec3(2, 3, 1));
    EXPECT_EQ(character->transform()->localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(CharacterTest, LoadClampsTheIndexAndSkipsUnknownCostumes) {
    auto& album = Game::DataAlbum::datas();
    // Two outfits give valid indexes 0 and 1, so Load(5) below reads entry 1 and Load(-2) reads
    // entry 0. The unknown name is dropped without an error in the log.
    album = {Game::AlbumData({"hat_cap"}), Game::AlbumData({"dress_blue", "no_such_costume", "hat_witch"})};
    auto* character = spawn();
    engine::Log::Capture log;
    character->Load(5);
    EXPECT_EQ(character->skin()->GetCostumesArray(), (std::vector<std::string>{"dress_blue", "hat_witch"}));
    EXPECT_TRUE(draws(character, "hat_witch"));
    character->Load(-2);
    EXPECT_EQ(character->skin()->GetCostumesArray(), (std::vector<std::string>{"hat_cap"}));
    EXPECT_FALSE(draws(character, "shirt_basic"));  // a saved outfit is worn as saved
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(CharacterTest, LoadOnAnEmptyAlbumCreatesTheFirstOutfitAndWearsTheBase) {
    Game::DataAlbum::datas().clear();
    auto* character = spawn();
    // The hat makes the character differ from the base, so the checks below show that Load really
    // replaced the outfit.
    character->skin()->Equip(costume("hat_cap"), true);
    // With nothing saved there is no index to clamp to, so one empty outfit is added first. An
    // empty outfit is worn as the base clothes.
    character->Load(3);
    EXPECT_EQ(Game::CharacterHelper::GetCount(), 1);
    EXPECT_EQ(worn(character->skin(), CostumeType::Hat), "");
    EXPECT_EQ(worn(character->skin(), CostumeType::Shirt), "shirt_basic");
}

TEST_F(CharacterTest, SaveStoresTheDressUpOutfitAtTheClampedIndex) {
    Game::DataAlbum::datas() = {Game::AlbumData({"hat_cap"}), Game::AlbumData({"hat_witch"})};
    // The index is out of range on purpose. Saving clamps -3 to 0 and also writes the 0 back.
    Game::DataAlbum::setIndex(-3);
    auto* dressed = spawn();
    auto* scene = engine::GameObject::create("DressUp");
    scene->addComponent<Game::DressUp>();
    scene->addComponent<Game::DressUpCharacter>()->_character = dressed;
    // The dress-up character is found through a static accessor, which is ready only once the
    // scene's components have had a step.
    step();
    ASSERT_EQ(Game::DressUpCharacter::skin(), dressed->skin());
    dressed->skin()->Equip(costume("glasses_sun"), true);
    spawn()->Save();  // any character saves what the dress-up character wears
    EXPECT_EQ(Game::DataAlbum::index(), 0);
    EXPECT_EQ(Game::DataAlbum::datas()[0].costumes(), (std::vector<std::string>{"hat_cap", "glasses_sun"}));
    // Entry 1 is untouched: saving replaces one outfit and does not rewrite its neighbours.
    EXPECT_EQ(Game::DataAlbum::datas()[1].costumes(), (std::vector<std::string>{"hat_witch"}));
}

TEST_F(CharacterTest, SaveWithoutADressUpCharacterFailsWithANullReference) {
    Game::DataAlbum::datas().clear();
    EXPECT_THROW(spawn()->Save(), engine::NullReferenceError);
    // The first outfit is created before the missing character is reached, so the album has grown
    // by one even though the call threw.
    EXPECT_EQ(Game::CharacterHelper::GetCount(), 1);
}

TEST_F(CharacterTest, HelperAddsRemovesAndSetsTheCurrentOutfit) {
    Game::DataAlbum::datas().clear();
    Game::CharacterHelper::Add();
    Game::CharacterHelper::Add();
    EXPECT_EQ(Game::CharacterHelper::GetCount(), 2);
    EXPECT_TRUE(Game::DataAlbum::datas()[1].costumes().empty());
    // With two outfits the valid indexes are 0 and 1. Both 2 and -1 are ignored rather than
    // clamped, so a bad index never deletes an outfit.
    Game::CharacterHelper::Remove(2);
    Game::CharacterHelper::Remove(-1);
    EXPECT_EQ(Game::CharacterHelper::GetCount(), 2);
    Game::CharacterHelper::Remove(0);
    EXPECT_EQ(Game::CharacterHelper::GetCount(), 1);
    // The index is stored as given although one outfit is left. Clamping happens in Load and Save.
    Game::CharacterHelper::SetCurrent(7);
    EXPECT_EQ(Game::DataAlbum::index(), 7);
}

TEST_F(CharacterTest, LoopingClipsPlayOnTheSharedTrack) {
    auto* character = spawn();
    auto* animation = character->animationComp();
    using Play = void (Game::CharacterAnimation::*)();
    // Idle comes last so that it has to replace Lose. Placed first, it could pass on a clip that
    // was already running.
    const std::pair<Play, const char*> cases[] = {{&Game::CharacterAnimation::PlayMove, "Move"},
                                                  {&Game::CharacterAnimation::PlayWin, "Win"},
                                                  {&Game::CharacterAnimation::PlayLose, "Lose"},
                                                  {&Game::CharacterAnimation::PlayIdle, "Idle"}};
    for (auto [play, clip] : cases) {
        (animation->*play)();
        EXPECT_EQ(playing(character), clip);
        EXPECT_TRUE(character->skeletonAnimation()->animationState()->current(0)->loop());
    }
}

TEST_F(CharacterTest, InteractReturnsToIdleAfterItsDuration) {
    auto* character = spawn();
    character->animationComp()->PlayInteract();
    EXPECT_EQ(playing(character), "Interact");
    // Checked at 0.9 and then 1.1 seconds in all, which places the return to idle between the two
    // without depending on the exact frame.
    seconds(0.9f, 0.05f);
    EXPECT_EQ(playing(character), "Interact");
    seconds(0.2f, 0.05f);
    EXPECT_EQ(playing(character), "Idle");
}

TEST_F(CharacterTest, APoseIndexIsClampedAndReturnsToIdle) {
    auto* character = spawn();
    auto* animation = character->animationComp();
    // Three poses give indexes 0 to 2, so 9 is clamped to 2, Pose_Wave.
    animation->_animPose = {"Pose_Stand", "Pose_Hold", "Pose_Wave"};
    animation->PlayPose(9, false);
    EXPECT_EQ(playing(character), "Pose_Wave");
    seconds(0.9f, 0.05f);
    EXPECT_EQ(playing(character), "Pose_Wave");
    seconds(0.2f, 0.05f);
    EXPECT_EQ(playing(character), "Idle");
    // A negative index is clamped to the first entry. PlayAuto draws on a list other than
    // _animPose, which has no Emo_Wave.
    animation->PlayAuto(-4, false);
    EXPECT_EQ(playing(character), "Emo_Wave");
}

TEST_F(CharacterTest, AHeldPoseShowsItsEndAtOnceAndStays) {
    auto* character = spawn();
    auto* animation = character->animationComp();
    animation->PlayInteract();  // its return to idle must not cut the held pose short
    animation->PlayPose(1, true);
    auto entry = character->skeletonAnimation()->animationState()->current(0);
    EXPECT_EQ(entry->animation().name, "Pose_Hold");
    // No frame has run since PlayPose, so the track was moved to 0.5 seconds by the call itself,
    // and the skeleton was posed with it.
    EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-5);
    // The arms are already raised most of the way (170 degrees at the end).
    EXPECT_GT(character->skeletonAnimation()->skeleton()->findBone("arm_l")->rotation, 130);
    // Runs well past the moment when the interrupted interact clip would have gone back to idle.
    seconds(3.0f, 0.05f);
    EXPECT_EQ(playing(character), "Pose_Hold");
    EXPECT_NEAR(character->skeletonAnimation()->skeleton()->findBone("arm_l")->rotation, 170, 1e-3);
}

TEST_F(CharacterTest, PosesAndEmotesKeepTheBodyColour) {
    auto* character = spawn();
    character->skin()->Equip(costume("body_color_dark"), true);
    const engine::Color dark = slotColor(character, "body");
    // If the dark tone were white, an uncoloured body would pass the comparisons below.
    ASSERT_NE(dark, engine::Color::white());
    auto* animation = character->animationComp();
    // Starting a clip may put slots back to their setup colours, so the tint is read straight
    // after each call and again once idle has returned.
    animation->PlayPose(1, true);
    EXPECT_EQ(slotColor(character, "body"), dark);
    animation->PlayAuto(0, false);
    EXPECT_EQ(slotColor(character, "head"), dark);
    seconds(3.0f, 0.05f);
    EXPECT_EQ(slotColor(character, "arm_l"), dark);
}

TEST_F(CharacterTest, ALoopingClipCancelsAPendingReturnToIdle) {
    auto* character = spawn();
    character->animationComp()->PlayAuto(1, false);
    character->animationComp()->PlayMove();
    // Two seconds is longer than an emote lasts, so a return left pending would have replaced Move
    // with Idle by now.
    seconds(2.0f, 0.05f);
    EXPECT_EQ(playing(character), "Move");
}

TEST_F(CharacterTest, DestroyingTheCharacterKillsThePendingReturn) {
    auto* character = spawn();
    character->animationComp()->PlayInteract();
    engine::destroy(character->gameObject());
    seconds(2.0f, 0.05f);
    // The return to idle is an active tween. It has to end with its character, or it would fire on
    // a destroyed object.
    EXPECT_EQ(engine::tweens::activeCount(), 0);
}

TEST_F(CharacterTest, AUICharacterFitsItsFrameAtStart) {
    auto* character = spawn(scenes::kCharacterUITemplate);
    auto* fit = character->fit();
    // Frame 300 x 400 over a body 1.8 x 3.1: the height limits the scale.
    const float scale = 400 / 3.1f;
    // The width alone would allow 300 / 1.8, about 166.7, but then the body would be taller than
    // the frame. The smaller 400 / 3.1, about 129, is used.
    EXPECT_NEAR(fit->root()->localScale().x, scale, 1e-3);
    // The body's centre is 1.55 above the root, half of 3.1, so the root sits about 200 below the
    // frame's centre.
    EXPECT_NEAR(fit->root()->position().y, -1.55f * scale, 1e-2);
    EXPECT_EQ(character->skeletonAnimation(), nullptr);  // drawn by a UI graphic instead
    EXPECT_NE(character->skin()->skeletonComponent(), nullptr);
}

TEST_F(CharacterTest, FitPlacesTheUpperBodyInAnotherFrame) {
    auto* character = spawn(scenes::kCharacterUITemplate);
    engine::RectTransform* frame = engine::ui::createUIObject("Frame");
    frame->setSizeDelta({280, 210});
    frame->setPosition({100, 50, 0});
    engine::Vec3 position;
    float scale = 0;
    // Only computes the result into the two output arguments, so the character has not moved yet.
    character->fit()->GetFitPositionAndScale(frame, character->fit()->_boundsUpper, position, scale);
    EXPECT_NEAR(scale, 100, 1e-3);  // min(280 / 1.4, 210 / 2.1)
    EXPECT_NEAR(position.x, 100, 1e-3);
    // The upper body's centre lies 2.05 above the root, so the root goes to 50 - 205 = -155 to
    // bring it to the frame's centre.
    EXPECT_NEAR(position.y, 50 - 2.05f * 100, 1e-2);
    // Passing false fits the upper body, so the root must land where the calculation above put it.
    character->fit()->Fit(frame, false);
    EXPECT_NEAR(character->fit()->root()->position().y, position.y, 1e-2);
}

TEST_F(CharacterTest, FitWithAnimationGetsThereOverTheDuration) {
    auto* character = spawn(scenes::kCharacterUITemplate);
    engine::RectTransform* frame = engine::ui::createUIObject("Frame");
    frame->setSizeDelta({280, 210});
    character->fit()->FitWithAnimation(frame, false, 0.5f, engine::Ease::Linear);
    seconds(0.25f, 0.05f);
    // The scale starts near 129 from the fit at start and falls to 100. Halfway through a linear
    // move it is still above the target.
    EXPECT_GT(character->fit()->root()->localScale().x, 100);
    seconds(0.5f, 0.05f);
    EXPECT_NEAR(character->fit()->root()->localScale().x, 100, 1e-3);
}

TEST_F(CharacterTest, ComposingWithoutASkeletonFailsWithANullReference) {
    auto* go = engine::GameObject::create("bare");
    auto* skin = go->addComponent<Game::CharacterSkin>();
    // A skin or animation without a skeleton fails loudly instead of doing nothing. The object is
    // never stepped, so the calls made here are what throws.
    EXPECT_THROW(skin->UpdateCombinedSkin(), engine::NullReferenceError);
    auto* animation = go->addComponent<Game::CharacterAnimation>();
    EXPECT_THROW(animation->PlayIdle(), engine::NullReferenceError);
}

}  // namespace
