/*
 * Turns a fixed catalogue of costumes into preview templates and supplies the matching built-in
 * prices. The skin string ties everything together: it names the template, selects the skin on the
 * shared character skeleton and keys the price row. Registration only stores a builder for each
 * catalogue row; the preview object is put together when that builder runs. The price table is
 * separate from the templates and is attached to whichever scene object the caller passes in.
 */
#include "scenes/costume_templates.h"

#include <memory>
#include <optional>
#include <string>

#include "_GAME/Scripts/Logic/Costume/Costume.h"
#include "_GAME/Scripts/Logic/RemoteCSV/RemoteCSVCostumeConfig.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "scenes/kit/kit.h"

namespace scenes {
namespace {

using Game::CostumePrice;
using Game::CostumeStats;
using Game::CostumeType;
using Price = CostumePrice::Type;

// One catalogue row. The skin is a view, so it must point at text that lives as long as the table,
// as the string literals below do.
struct SampleCostume {
    std::string_view skin;
    CostumeType type;
    int setIndex;
    // Shown by body colour previews.
    std::optional<engine::Color> colour = std::nullopt;
};

// Set 0 is the base outfit; 1 summer, 2 party, 3 fantasy.
constexpr engine::Color kLight{1.0f, 0.87f, 0.77f, 1.0f};
constexpr engine::Color kTan{0.89f, 0.69f, 0.53f, 1.0f};
constexpr engine::Color kBrown{0.66f, 0.45f, 0.3f, 1.0f};
constexpr engine::Color kDark{0.42f, 0.27f, 0.18f, 1.0f};

// Skins must be unique, since each becomes a template name. The set 0 rows have no entry in
// kPrices and every other row has one, so a new costume that should cost something needs a line in
// both tables. The skin must be spelled the same in each, because nothing here checks that they
// match.
const SampleCostume kSample[] = {
    {"shirt_basic", CostumeType::Shirt, 0},
    {"shirt_red", CostumeType::Shirt, 2},
    {"shirt_stripe", CostumeType::Shirt, 1},
    {"pants_basic", CostumeType::Pants, 0},
    {"pants_jeans", CostumeType::Pants, 2},
    {"pants_shorts", CostumeType::Pants, 1},
    {"jacket_denim", CostumeType::Jacket, 1},
    {"jacket_leather", CostumeType::Jacket, 2},
    {"dress_blue", CostumeType::Dress, 1},
    {"dress_party", CostumeType::Dress, 2},
    {"skirt_pleated", CostumeType::Skirt, 1},
    {"skirt_mini", CostumeType::Skirt, 2},
    {"socks_white", CostumeType::Socks, 1},
    {"socks_striped", CostumeType::Socks, 3},
    {"shoes_basic", CostumeType::Shoes, 0},
    {"shoes_sneaker", CostumeType::Shoes, 1},
    {"shoes_boot", CostumeType::Shoes, 2},
    {"necklace_pearl", CostumeType::Necklace, 2},
    {"necklace_heart", CostumeType::Necklace, 1},
    {"hat_cap", CostumeType::Hat, 1},
    {"hat_straw", CostumeType::Hat, 1},
    {"hat_witch", CostumeType::Hat, 3},
    {"earrings_gold", CostumeType::Earrings, 2},
    {"earrings_star", CostumeType::Earrings, 3},
    {"eyes_basic", CostumeType::Eyes, 0},
    {"eyes_cat", CostumeType::Eyes, 3},
    {"eyes_round", CostumeType::Eyes, 1},
    {"eyebrows_basic", CostumeType::Eyebrows, 0},
    {"eyebrows_thin", CostumeType::Eyebrows, 2},
    {"hair_behind_basic", CostumeType::Hair_Behind, 0},
    {"hair_behind_long", CostumeType::Hair_Behind, 2},
    {"hair_front_basic", CostumeType::Hair_Front, 0},
    {"hair_front_bangs", CostumeType::Hair_Front, 2},
    {"mouth_basic", CostumeType::Mouth, 0},
    {"mouth_smile", CostumeType::Mouth, 1},
    {"nose_basic", CostumeType::Nose, 0},
    {"nose_small", CostumeType::Nose, 2},
    {"face_decor_freckles", CostumeType::Face_Decor, 1},
    {"face_decor_blush", CostumeType::Face_Decor, 2},
    {"glasses_round", CostumeType::Glasses, 3},
    {"glasses_sun", CostumeType::Glasses, 1},
    {"body_color_light", CostumeType::Body_Color, 0, kLight},
    {"body_color_tan", CostumeType::Body_Color, 1, kTan},
    {"body_color_brown", CostumeType::Body_Color, 2, kBrown},
    {"body_color_dark", CostumeType::Body_Color, 3, kDark},
    {"mask_cat", CostumeType::Mask, 3},
    {"mask_party", CostumeType::Mask, 2},
    {"bag_tote", CostumeType::Bag, 1},
    {"bag_backpack", CostumeType::Bag, 3},
    {"tail_cat", CostumeType::Tail, 3},
    {"tail_fox", CostumeType::Tail, 3},
    {"wing_angel", CostumeType::Wing, 2},
    {"wing_fairy", CostumeType::Wing, 3},
    {"cloak_red", CostumeType::Cloak, 1},
    {"cloak_star", CostumeType::Cloak, 3},
};

// Costumes left out are free (the base outfit among them).
const Game::RemoteCSVCostumeConfig::Config kPrices[] = {
    {"shirt_red", {Price::Coin, 20}, {2, 3, 1, 1, 2}},
    {"shirt_stripe", {Price::Coin, 15}, {1, 4, 3, 0, 1}},
    {"pants_jeans", {Price::Coin, 25}, {1, 4, 3, 1, 1}},
    {"pants_shorts", {Price::Reward, 0}, {0, 5, 4, 0, 2}},
    {"jacket_denim", {Price::Coin, 40}, {2, 3, 3, 1, 1}},
    {"jacket_leather", {Price::Reward, 0}, {3, 1, 2, 4, 3}},
    {"dress_blue", {Price::Coin, 45}, {5, 3, 1, 2, 3}},
    {"dress_party", {Price::Reward, 0}, {5, 1, 1, 5, 4}},
    {"skirt_pleated", {Price::Coin, 30}, {4, 2, 2, 2, 2}},
    {"skirt_mini", {Price::Coin, 35}, {2, 2, 3, 2, 5}},
    {"socks_white", {Price::Coin, 5}, {1, 4, 2, 0, 0}},
    {"socks_striped", {Price::Reward, 0}, {1, 4, 3, 0, 1}},
    {"shoes_sneaker", {Price::Coin, 30}, {1, 5, 5, 1, 0}},
    {"shoes_boot", {Price::Coin, 50}, {3, 2, 2, 4, 3}},
    {"necklace_pearl", {Price::Coin, 60}, {5, 1, 0, 5, 3}},
    {"necklace_heart", {Price::Reward, 0}, {3, 2, 1, 2, 3}},
    {"hat_cap", {Price::Coin, 20}, {0, 4, 5, 0, 1}},
    {"hat_straw", {Price::Coin, 25}, {2, 4, 2, 1, 1}},
    {"hat_witch", {Price::Gem, 80}, {3, 1, 1, 3, 2}},
    {"earrings_gold", {Price::Coin, 55}, {4, 1, 0, 5, 3}},
    {"earrings_star", {Price::Reward, 0}, {3, 2, 1, 2, 3}},
    {"eyes_cat", {Price::Reward, 0}, {2, 1, 1, 2, 5}},
    {"eyes_round", {Price::Coin, 10}, {1, 2, 2, 1, 1}},
    {"eyebrows_thin", {Price::Coin, 10}, {3, 1, 1, 2, 2}},
    {"hair_behind_long", {Price::Coin, 35}, {4, 2, 1, 3, 4}},
    {"hair_front_bangs", {Price::Coin, 30}, {2, 3, 2, 1, 3}},
    {"mouth_smile", {Price::Coin, 10}, {2, 3, 2, 1, 2}},
    {"nose_small", {Price::Coin, 10}, {2, 2, 1, 1, 2}},
    {"face_decor_freckles", {Price::Reward, 0}, {1, 3, 3, 0, 1}},
    {"face_decor_blush", {Price::Coin, 15}, {3, 2, 1, 2, 4}},
    {"glasses_round", {Price::Coin, 30}, {3, 3, 1, 2, 1}},
    {"glasses_sun", {Price::Reward, 0}, {2, 3, 4, 3, 3}},
    {"body_color_tan", {Price::Coin, 20}, {0, 0, 0, 0, 0}},
    {"body_color_brown", {Price::Coin, 20}, {0, 0, 0, 0, 0}},
    {"body_color_dark", {Price::Reward, 0}, {0, 0, 0, 0, 0}},
    {"mask_cat", {Price::Coin, 40}, {1, 2, 2, 1, 3}},
    {"mask_party", {Price::Reward, 0}, {3, 1, 2, 3, 3}},
    {"bag_tote", {Price::Coin, 30}, {2, 4, 2, 2, 1}},
    {"bag_backpack", {Price::Coin, 35}, {0, 4, 5, 1, 0}},
    {"tail_cat", {Price::Reward, 0}, {1, 2, 3, 1, 4}},
    {"tail_fox", {Price::Coin, 60}, {2, 2, 3, 3, 3}},
    {"wing_angel", {Price::Coin, 70}, {5, 1, 1, 4, 3}},
    {"wing_fairy", {Price::Reward, 0}, {4, 2, 2, 3, 4}},
    {"cloak_red", {Price::Coin, 45}, {3, 3, 2, 3, 2}},
    {"cloak_star", {Price::Reward, 0}, {4, 2, 1, 5, 3}},
};

// The character skeleton that holds every costume's skin.
constexpr std::string_view kCharacterSkeleton = "Skeletons/character";

// Version of the table above; raise it whenever a price changes.
constexpr int kPriceTableVersion = 1;
// Base address of the published price sheet.
constexpr std::string_view kPriceSheetUrl = "https://config.homemakeover.example/costume-prices";

// Fills an empty root with the costume's data and its picture. Both the root and the skeleton
// child are given the cell size, so the figure covers the whole cell.
void buildPreview(engine::GameObject& root, const SampleCostume& sample) {
    root.addComponent<engine::RectTransform>()->setSizeDelta(kit::size::cell);
    auto* costume = root.addComponent<Game::Costume>();
    costume->_skin = std::string(sample.skin);
    costume->_type = sample.type;
    costume->_setIndex = sample.setIndex;
    // The costume refers back to the template that it is built from. The lookup is by name and
    // happens while the builder runs, so the template has to be registered by then.
    costume->_prefab = engine::Template::find(costumeTemplateName(sample.skin));
    engine::RectTransform* figure = kit::rect(root.transform(), "Skeleton", kit::size::cell);
    auto* skeleton = figure->gameObject()->addComponent<engine::SkeletonGraphic>();
    // The skin name is set before the skeleton data, so it is already in place for any setup that
    // setSkeletonData does.
    skeleton->initialSkinName = std::string(sample.skin);
    skeleton->setSkeletonData(engine::SkeletonData::load(kCharacterSkeleton));
    // Only the four body colour rows carry a colour. For example, body_color_tan gets an extra
    // swatch in kTan, while shirt_red gets no "Color" child, so code that looks for this child
    // must accept its absence.
    if (sample.colour) {
        kit::image(kit::rect(root.transform(), "Color", kit::size::swatch), *sample.colour);
    }
}

}  // namespace

// The one place that forms the name, shared by registration and by the lookup in buildPreview, so
// the two cannot drift apart. The view is copied into a string first because the literal cannot be
// joined to a string_view directly.
std::string costumeTemplateName(std::string_view skin) { return "Costume/" + std::string(skin); }

void registerCostumeTemplates() {
    // The loop variable has to stay a reference: the builder below captures it by reference and
    // runs after the loop has moved on. It then points into kSample, which lasts for the whole
    // program; a copy made per iteration would be gone by that time.
    for (const SampleCostume& sample : kSample)
        engine::Template::add(std::make_shared<engine::Template>(
            costumeTemplateName(sample.skin), [&sample](engine::GameObject& root) { buildPreview(root, sample); }));
}

// Adds a new component on every call, so call it once per object. The returned pointer refers to
// the component attached to that object.
Game::RemoteCSVCostumeConfig* addCostumePriceTable(engine::GameObject& object) {
    auto* table = object.addComponent<Game::RemoteCSVCostumeConfig>();
    table->_versionDefault = kPriceTableVersion;
    table->_urlDefault = std::string(kPriceSheetUrl);
    // The rows are copied out of the constant array, so later changes to the component's table
    // leave kPrices as it was. Reward rows carry an amount of 0; Coin and Gem rows carry the
    // price, such as 20 coins for shirt_red.
    table->_configs.emplace(std::begin(kPrices), std::end(kPrices));
    return table;
}

}  // namespace scenes
