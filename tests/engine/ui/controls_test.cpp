/*
 * Exercises the interactive controls, the drawing of images, group alpha and the tween shortcuts
 * for UI and camera. Pointer and text input is passed straight to the controls' handlers, so the
 * tests decide the exact order of events and mostly need no frames in between. Results are read
 * back from the control, from the graphic it drives, or from a list filled by its listeners. Only
 * the tween test lets time pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace {

using namespace ui_testing;

using ControlsTest = UiTest;

// Only the position is set; the other fields keep the defaults of a new event.
PointerEventData leftAt(Vec2 p) {
    PointerEventData e;
    e.position = p;
    return e;
}

TEST_F(ControlsTest, ButtonTintFollowsItsState) {
    Canvas* canvas = ui::createCanvas("canvas");
    Image* img = graphic("Button", canvas->transform(), {100, 100});
    auto* b = img->gameObject()->addComponent<Button>();
    // The button found the image on its own object without being told, and it is this image that
    // gets tinted.
    EXPECT_EQ(b->targetGraphic(), img);
    auto e = leftAt({540, 960});
    b->onPointerEnter(e);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Highlighted);
    // The tint is read right after the handler, so a change of state has to show at once, without
    // waiting for a frame.
    b->onPointerDown(e);
    EXPECT_EQ(img->tint(), b->colors().pressedColor);
    b->onPointerUp(e);
    b->onPointerExit(e);
    EXPECT_EQ(img->tint(), Color::white());
    b->setInteractable(false);
    EXPECT_EQ(img->tint(), b->colors().disabledColor);
    int clicks = 0;
    b->onClick.add([&] { ++clicks; });
    // A disabled button swallows the click, so the listener is not called. Enabling it again makes
    // the later click count.
    b->onPointerClick(e);
    EXPECT_EQ(clicks, 0);
    b->setInteractable(true);
    // Without a transition a press leaves the tint at white, but clicks still go through: looks
    // and behaviour are separate.
    b->setTransition(Selectable::Transition::None);
    b->onPointerDown(e);
    EXPECT_EQ(img->tint(), Color::white());
    b->onPointerClick(e);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, TogglesInAGroupSwitchEachOtherOff) {
    auto* group = GameObject::create("tabs")->addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        auto* t = GameObject::create("tab" + std::to_string(i))->addComponent<Toggle>();
        t->setGroup(group);
        // `i` is captured by value, because by the time a listener runs the loop variable is gone.
        // `events` outlives the toggles' use and is taken by reference.
        t->onValueChanged.add([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    auto e = leftAt({});
    toggles[0]->onPointerClick(e);
    toggles[2]->onPointerClick(e);
    EXPECT_EQ(events, (std::vector<std::string>{"0 on", "0 off", "2 on"}));  // the others go off first
    toggles[2]->onPointerClick(e);  // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    // Once switching off is allowed, a click on the only active toggle may leave the group with
    // none on.
    group->setAllowSwitchOff(true);
    toggles[2]->onPointerClick(e);
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsThePointer) {
    Canvas* canvas = ui::createCanvas("canvas");
    RectTransform* bar = box("Slider", canvas->transform(), {400, 40});
    RectTransform* area = ui::createUIObject("Fill Area", bar);
    // The fill area stretches over the whole bar, so the fill's right anchor equals the share of
    // the range: 4 of 10 puts it at 0.4.
    area->setAnchors({0, 0}, {1, 1});
    area->setSizeDelta({});
    RectTransform* fill = ui::createUIObject("Fill", area);
    auto* s = bar->gameObject()->addComponent<Slider>();
    s->setFillRect(fill);
    s->setMaxValue(10);
    std::vector<float> seen;
    s->onValueChanged.add([&](float v) { seen.push_back(v); });
    s->setValue(4);
    EXPECT_EQ(fill->anchorMax(), (Vec2{0.4f, 1}));
    // Values beyond the maximum are clamped, and listeners get the clamped 10, not the 12.
    s->setValue(12);
    EXPECT_EQ(s->value(), 10);
    s->setWholeNumbers(true);
    // The bar is 400 wide around x = 540, so it begins at 340. 123 / 400 of the range 0 to 10 is
    // 3.075, which whole numbers round to 3.
    auto e = leftAt({340 + 123, 960});  // 123 of 400 pixels along
    s->onPointerDown(e);
    EXPECT_EQ(s->value(), 3);
    // The value changes to 7 but no listener hears of it, so `seen` still ends with the 3.
    s->setValueWithoutNotify(7);
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 3}));
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.7f);
}

TEST_F(ControlsTest, InputFieldChecksTypedText) {
    Canvas* canvas = ui::createCanvas("canvas");
    Text* label = graphic<Text>("Text", canvas->transform(), {200, 40});
    auto* f = label->gameObject()->addComponent<InputField>();
    f->setTextComponent(label);
    f->setContentType(InputField::ContentType::IntegerNumber);
    f->setCharacterLimit(4);
    std::vector<std::string> ended;
    f->onEndEdit.add([&](const std::string& t) { ended.push_back(t); });
    f->processText("12");
    EXPECT_EQ(f->text(), "");  // not focused yet
    auto e = leftAt({});
    f->onPointerClick(e);
    // The letter and the second minus are dropped, as a minus only counts in front. The limit of
    // four counts what was accepted: "-123" is full, so 4 and 5 are refused.
    f->processText("-1a2-345");
    EXPECT_EQ(f->text(), "-123");
    EXPECT_EQ(label->text(), "-123");
    // Two backspaces leave "-1", the 9 makes "-19", and the newline ends the edit, which reports
    // the text and takes the focus away.
    f->processText("\b\b9\n");
    EXPECT_EQ(ended, (std::vector<std::string>{"-19"}));
    EXPECT_FALSE(f->isFocused());

    f->setContentType(InputField::ContentType::Standard);
    f->setCharacterLimit(3);
    f->setText("h\xC3\xA9llo");
    EXPECT_EQ(f->text(), "h\xC3\xA9l");  // three characters, the two-byte one kept whole
}

TEST_F(ControlsTest, ImagesSizeToTheirSpriteAndKeepTheirAspect) {
    Canvas* canvas = ui::createCanvas("canvas");
    Image* img = graphic("Icon", canvas->transform(), {10, 10});
    // The last argument of 200 makes the native size half the sprite's pixels: 256 × 128 becomes
    // 128 × 64.
    img->setSprite(Sprite::create(nullptr, {0, 0, 256, 128}, {0.5f, 0.5f}, 200));
    img->setNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), (Vec2{128, 64}));
    img->rectTransform()->setSizeDelta({200, 200});
    img->setPreserveAspect(true);
    // A sprite twice as wide as high fills the width of the square and gets half its height,
    // centred around the pivot.
    EXPECT_EQ(img->drawnRect(), (Rect{-100, -50, 200, 100}));
    img->setFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1);

    auto* raw = graphic<RawImage>("Photo", canvas->transform(), {10, 10});
    raw->setTexture(std::make_shared<Texture>("shot", 800, 800));
    // Native size counts only the part shown: half of 800 across and a quarter of 800 down.
    raw->setUvRect({0, 0, 0.5f, 0.25f});
    raw->setNativeSize();
    EXPECT_EQ(raw->rectTransform()->rect().size(), (Vec2{400, 200}));
}

TEST_F(ControlsTest, GraphicsCanDrawWithTheirOwnMaterial) {
    struct CutOut : Image {
        MaterialPtr materialForRendering() const override {
            // The material is copied before it is changed. Setting the property on the original
            // would change the shared default for other graphics too, which the last check rules
            // out.
            auto m = std::make_shared<Material>(*material());
            m->setInt("_StencilComp", 6);
            return m;
        }
    };
    Canvas* canvas = ui::createCanvas("canvas");
    auto* img = box("Hole", canvas->transform(), {10, 10})->gameObject()->addComponent<CutOut>();
    EXPECT_EQ(img->materialForRendering()->getInt("_StencilComp"), 6);
    EXPECT_FALSE(Graphic::defaultMaterial()->hasProperty("_StencilComp"));
}

TEST_F(ControlsTest, GroupAlphaMultipliesDownTheTree) {
    Canvas* canvas = ui::createCanvas("canvas");
    RectTransform* panel = box("Panel", canvas->transform(), {10, 10});
    panel->gameObject()->addComponent<CanvasGroup>()->setAlpha(0.5f);
    Image* img = graphic("Icon", panel, {10, 10});
    auto* own = img->gameObject()->addComponent<CanvasGroup>();
    own->setAlpha(0.5f);
    // The alphas of both groups multiply: 0.5 * 0.5 = 0.25. Ignoring the parents leaves only the
    // image's own 0.5.
    EXPECT_FLOAT_EQ(img->drawnColor().a, 0.25f);
    own->setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(img->drawnColor().a, 0.5f);
}

TEST_F(ControlsTest, TweenShortcutsMoveTheirValuesAndDieWithTheirTargets) {
    Canvas* canvas = ui::createCanvas("canvas");
    RectTransform* panel = box("Panel", canvas->transform(), {100, 100});
    auto* group = panel->gameObject()->addComponent<CanvasGroup>();
    group->setAlpha(0);
    Image* img = graphic("Bar", panel, {10, 10});
    tweens::fade(group, 1, 0.5f).setEase(Ease::Linear);
    tweens::anchorPos(panel, {200, 0}, 0.5f).setEase(Ease::Linear);
    tweens::fillAmount(img, 0, 0.5f).setEase(Ease::Linear);
    Camera* cam = mainCamera(5);
    tweens::orthoSize(cam, 10, 0.5f).setEase(Ease::Linear);
    // Half of each tween has played, so each value is midway: the camera, for one, is at 7.5
    // between 5 and 10.
    seconds(0.25f, 0.05f);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(panel->anchoredPosition().x, 100, 2);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(cam->orthographicSize(), 7.5f, 0.1f);
    // The bar goes away while its tween is still running. That tween must end with it, while those
    // on the panel and its group run on to their ends.
    destroy(img->gameObject());
    seconds(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(panel->anchoredPosition(), (Vec2{200, 0}));
}

}  // namespace
