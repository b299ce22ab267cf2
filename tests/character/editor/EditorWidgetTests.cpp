// The editor widgets on a shipped character: sliders held at a sum of 1, wrap-around pickers, the
// colour and grid pickers, the icon grid padded to nine cells, tabs, the name field and the windows.
#include <gtest/gtest.h>

#include "character/editor/CC_UI_Util.h"
#include "character/editor/GridWidgets.h"
#include "character/editor/OptionWidgets.h"
#include "character/editor/PanelWidgets.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/character/model/CharacterFixture.h"

namespace {

// Drives the editor's widgets against a character built from the game's own tables and checks what
// they show, what they store in the record and what reaches the mesh. The fixture holds one panel
// object with the CC_UI_Util on it; a test hangs its widgets under that panel, makes a character
// and passes it to the util's Initialize, which binds them. Widget settings and planted record
// values therefore come before Initialize, and slider moves, navigation and button presses after
// it. The knob, tab and window checks need no character and call their widget directly. The sound
// test at the end uses a bare test world instead of the fixture.
class Widgets : public CharacterTesting::Characters {
protected:
    Widgets() {
        panel = &world.CreateObject("Editor");
        util = &panel->AddComponent<CC::CC_UI_Util>();
    }
    // Each widget gets an object of its own, parented to the panel before the component is added,
    // so the widget is already in the util's hierarchy when it is created.
    template <typename T>
    T& Add(const std::string& name) {
        auto& go = world.CreateObject(name);
        go.GetTransform().SetParent(&panel->GetTransform());
        return go.AddComponent<T>();
    }
    // The start value is set without notifying, so building a slider calls no listener and changes
    // no character.
    Engine::Slider& SliderUnder(Engine::SceneObject& parent, float value = 0.0f) {
        auto& go = world.CreateObject("Slider");
        go.GetTransform().SetParent(&parent.GetTransform());
        auto& s = go.AddComponent<Engine::Slider>();
        s.SetValueWithoutNotify(value);
        return s;
    }
    Engine::Text& TextUnder(Engine::SceneObject& parent) {
        auto& go = world.CreateObject("Text");
        go.GetTransform().SetParent(&parent.GetTransform());
        return go.AddComponent<Engine::Text>();
    }
    Engine::SceneObject* panel = nullptr;
    CC::CC_UI_Util* util = nullptr;
};

TEST_F(Widgets, ProportionalSlidersGiveUpTheExcessInProportionAndHoldTheSumAtOne) {
    auto& group = Add<CC::Option_Proportional_Sliders>("Shape");
    group.Objects = {"Fat", "Thin", "Muscular"};
    // The row is only a template: it waits under the inactive templates object, and the group
    // makes one slider from it for each name in Objects, three here.
    Engine::SceneObject& row = world.CreateObject("Row");
    row.GetTransform().SetParent(&templates->GetTransform());
    row.AddComponent<CC::Option_Slider>().slider = &SliderUnder(row);
    group.SliderObject = &row;
    CC::CharacterCustomization& male = Ready(true);
    util->Initialize(male);
    ASSERT_EQ(group.sliders.size(), 3u);
    const float start[] = {0.2f, 0.3f, 0.5f};
    for (int i = 0; i < 3; ++i) group.sliders[static_cast<std::size_t>(i)]->SetValue(start[i]);
    // Raising Fat from 0.2 to 0.6 brings the sum to 1.4. The excess of 0.4 is shared in the ratio
    // 0.3 to 0.5, so Thin gives up 0.15 and keeps 0.15, and Muscular gives up 0.25 and keeps 0.25.
    group.sliders[0]->SetValue(0.6f);
    EXPECT_NEAR(group.sliders[1]->Value(), 0.15f, 1e-5);
    EXPECT_NEAR(group.sliders[2]->Value(), 0.25f, 1e-5);
    // The slider that was pushed down must reach the mesh too, not just the one that was moved;
    // 0.25 on the slider is a weight of 25.
    EXPECT_NEAR(male.MainMesh->GetBlendShapeWeight("Muscular"), 25.0f, 1e-3);
    group.sliders[0]->SetValue(0.1f); // below 1 in sum: the others stay
    EXPECT_NEAR(group.sliders[1]->Value(), 0.15f, 1e-5);
    EXPECT_NEAR(group.sliders[2]->Value(), 0.25f, 1e-5);
    // The record keeps the slider's own 0 to 1 value, not the mesh's hundredfold weight.
    EXPECT_NEAR(male.StoredCharacterData.Blendshapes[0].floatValue, 0.1f, 1e-6);
}

TEST_F(Widgets, PickersWrapAroundAndShowTheirPosition) {
    auto& shapes = Add<CC::Option_Picker>("Shapes");
    shapes.CustomizationType = CC::Option_Picker::Kind::Blendshape;
    for (const char* s : {"Fat", "Thin", "Muscular", "Smile"}) shapes.Options.push_back(CC::CC_Property{s, "", 0, -1, ""});
    shapes.OptionText = &TextUnder(shapes.GetSceneObject());
    auto& hair = Add<CC::Option_Picker>("Hair");
    hair.CustomizationType = CC::Option_Picker::Kind::Hair;
    hair.OptionText = &TextUnder(hair.GetSceneObject());
    CC::CharacterCustomization& male = Ready(true);
    // A stored name that the hair table lacks must not leave the picker without a position: it
    // falls back to the first of the four entries.
    male.StoredCharacterData.HairNames = {"NotInTheTable"};
    util->Initialize(male);
    EXPECT_EQ(hair.OptionText->GetText(), "1/4");
    EXPECT_EQ(shapes.navIndex, 0);
    // Left from index 0 wraps to 3, the last of four. The text counts from one, so index 3 reads
    // 4/4.
    shapes.navLeft();
    EXPECT_EQ(shapes.navIndex, 3);
    EXPECT_EQ(shapes.OptionText->GetText(), "4/4");
    // The picker keeps one shape on at a time: the chosen one goes to full weight and the one just
    // left goes back to 0.
    EXPECT_NEAR(male.MainMesh->GetBlendShapeWeight("Smile"), 100.0f, 1e-3);
    EXPECT_NEAR(male.MainMesh->GetBlendShapeWeight("Fat"), 0.0f, 1e-3);
    shapes.navRight();
    EXPECT_EQ(shapes.navIndex, 0);
    EXPECT_EQ(shapes.OptionText->GetText(), "1/4");
    // The hair picker puts the hairstyle on and reads it back.
    hair.navRight();
    EXPECT_EQ(male.StoredCharacterData.HairNames[0], "Short");
    // refreshUI reads the position back from the record, so Short has to be found by name as the
    // second entry; a reset to the first would show 1/4.
    util->refreshUI();
    EXPECT_EQ(hair.OptionText->GetText(), "2/4");
}

TEST_F(Widgets, TheGridPickerDrivesFourShapeGroupsAndSamplesInsideItsTexture) {
    auto& grid = Add<CC::Option_Grid_Picker>("Grid");
    grid.ShapesXPos = {"Fat"};
    grid.ShapesXNeg = {"Thin"};
    grid.ShapesYPos = {"Smile"};
    grid.ShapesYNeg = {"Muscular"};
    CC::CharacterCustomization& male = Ready(true);
    util->Initialize(male);
    struct Case {
        Engine::Vector2 at;
        float fat, thin, smile, muscular;
    };
    // Each axis has its centre at 0.5, where both of its groups are 0. Away from it the distance
    // is doubled: x of 0.75 gives Fat (0.75 - 0.5) * 2 = 0.5, a weight of 50, while y of 0 gives
    // the negative group, Muscular, the full 1.
    for (const Case& c : {Case{{1, 0}, 1, 0, 0, 1}, Case{{0.5f, 0.5f}, 0, 0, 0, 0}, Case{{0, 1}, 0, 1, 1, 0},
                          Case{{0.75f, 0.5f}, 0.5f, 0, 0, 0}}) {
        grid.updateValue(c.at);
        EXPECT_NEAR(male.MainMesh->GetBlendShapeWeight("Fat"), c.fat * 100, 1e-3) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(male.MainMesh->GetBlendShapeWeight("Thin"), c.thin * 100, 1e-3);
        EXPECT_NEAR(male.MainMesh->GetBlendShapeWeight("Smile"), c.smile * 100, 1e-3);
        EXPECT_NEAR(male.MainMesh->GetBlendShapeWeight("Muscular"), c.muscular * 100, 1e-3);
    }
    // Colour: at 1 the nearest pixel would be one past the edge; the last one is taken.
    auto palette = Engine::PixelTexture::Create(4, 2);
    palette->SetPixel(3, 1, Engine::Color::red);
    palette->SetPixel(2, 1, Engine::Color::blue);
    palette->SetPixel(0, 0, Engine::Color::green);
    grid.CustomizationType = CC::Option_Grid_Picker::Kind::Color;
    grid.colorTexture = palette;
    grid.ColorProperty = CC::CC_Property{"_SkinColor", "", 0, -1, Client::CharacterContent::BodyTag};
    int x = -1, y = -1;
    CC::Option_Grid_Picker::SamplePixel(*palette, {1, 1}, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 1);
    // 0.625 of a width of 4 lies exactly between pixels 2 and 3; rounding halves upwards would
    // pick 3, the red one.
    CC::Option_Grid_Picker::SamplePixel(*palette, {0.625f, 0.75f}, x, y); // 2.5 rounds to even
    EXPECT_EQ(x, 2);
    grid.updateValue({1, 1});
    EXPECT_EQ(male.MainMesh->GetMaterials()[0]->GetColor("_SkinColor"), Engine::Color::red);
    // The second pick overwrites the stored entry of the same property instead of adding one, so
    // index 0 now holds green, written as red, green, blue and alpha in two hex digits each.
    grid.updateValue({0, 0});
    EXPECT_EQ(male.StoredCharacterData.ColorProperties[0].stringValue, "00FF00FF");
}

TEST_F(Widgets, TheKnobStaysTenUnitsInsideAndReportsWhereItIs) {
    auto& picker = Add<CC::Grid_Picker>("Picker");
    auto& rect = picker.GetSceneObject().AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({200, 100});
    // With the pivot in the corner the local coordinates run from 0 to 200 and 0 to 100, so the
    // pointer positions below can be read directly as places in the rectangle.
    rect.SetPivot({0, 0});
    picker.rectTransform = &rect;
    auto& knobGo = world.CreateObject("Knob");
    picker.Picker = &knobGo.AddComponent<Engine::RectTransform>();
    Engine::Vector2 reported{-1, -1};
    picker.m_onPickerDrag.AddListener([&](Engine::Vector2 at) { reported = at; });
    world.StepFrame();
    Engine::PointerEvent drag;
    // 250 lies past the right edge, so the report is held at 1, and 50 of 100 gives 0.5. The knob
    // stops at 190, ten units short of the edge.
    drag.Position = {250, 50};
    picker.OnDragStart(drag);
    EXPECT_EQ(reported, (Engine::Vector2{1.0f, 0.5f}));
    EXPECT_EQ(picker.Picker->AnchoredPosition(), (Engine::Vector2{190, 50}));
    // The report follows the pointer and not the held knob: 5 / 200 = 0.025 although the knob
    // stops at 10. Below the edge, -20 is reported as 0.
    drag.Position = {5, -20};
    picker.OnDrag(drag);
    EXPECT_EQ(reported, (Engine::Vector2{0.025f, 0.0f}));
    EXPECT_EQ(picker.Picker->AnchoredPosition(), (Engine::Vector2{10, 10}));
}

TEST_F(Widgets, TheIconGridIsPaddedToNineDisabledCells) {
    Engine::SceneObject& icon = world.CreateObject("Icon");
    icon.GetTransform().SetParent(&templates->GetTransform());
    icon.AddComponent<Engine::Button>();
    icon.AddComponent<CC::Grid_Icon>();
    auto& grid = Add<CC::Grid_Icon_Generator>("Grid");
    grid.IconTemplate = &icon;
    CC::CharacterCustomization& male = Ready(true);
    // Chosen before Initialize, so the grid has to find the worn hairstyle in the record and mark
    // its icon without a press.
    male.setHairByName("Mohawk", 0);
    util->Initialize(male);
    ASSERT_EQ(grid.GetTransform().ChildCount(), 9);
    int disabled = 0;
    // Padding cells come from the same template, so every child has a Button to ask. Four
    // hairstyles in nine cells leave five that cannot be pressed.
    for (Engine::Transform* child : grid.GetTransform().Children()) disabled += !child->GetSceneObject().GetComponent<Engine::Button>()->Interactable();
    EXPECT_EQ(disabled, 5);
    ASSERT_EQ(grid.gridIcons.size(), 4u);
    EXPECT_TRUE(grid.gridIcons[2]->Selected); // Mohawk
    EXPECT_FALSE(grid.gridIcons[0]->Selected);
    grid.gridIcons[3]->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(male.StoredCharacterData.HairNames[0], "Long");
    EXPECT_TRUE(grid.gridIcons[3]->Selected);
    EXPECT_FALSE(grid.gridIcons[2]->Selected);

    // Twelve hairstyles need no padding.
    auto many = std::make_shared<CC::scrObj_Hair>();
    for (int i = 0; i < 12; ++i) many->Hairstyles.push_back(CC::Hairstyle{{}, "H" + std::to_string(i), 0, nullptr, false, nullptr});
    // Make is used and not Ready, because the hair tables have to be swapped before the character
    // is initialized.
    CC::CharacterCustomization& female = Make(false);
    female.HairTables = {many};
    female.Initialize();
    auto& bigGrid = Add<CC::Grid_Icon_Generator>("BigGrid");
    bigGrid.IconTemplate = &icon;
    // This grid is initialized by hand with a util that stands on no object, so the other widgets
    // on the panel stay bound to the man.
    CC::CC_UI_Util lone;
    bigGrid.InitializeUIElement(female, lone);
    EXPECT_EQ(bigGrid.GetTransform().ChildCount(), 12);
}

TEST_F(Widgets, TheHairColourPickerReadsTheRecordAndWritesEverySlotCopy) {
    auto& picker = Add<CC::Option_Color_Picker>("HairColour");
    picker.Hair = true;
    picker.HairSlot = 0;
    picker.Property = CC::CC_Property{"_HairColor", "", 0, -1, ""};
    picker.HueSlider = &SliderUnder(picker.GetSceneObject());
    picker.SatSlider = &SliderUnder(picker.GetSceneObject());
    picker.ValSlider = &SliderUnder(picker.GetSceneObject());
    CC::CharacterCustomization& male = Ready(true);
    // Planted before Initialize, so the sliders must take their start from the record: pure red is
    // hue 0 with full saturation and value.
    male.StoredCharacterData.HairColor[0].stringValue = "FF0000FF";
    util->Initialize(male);
    EXPECT_NEAR(picker.hue, 0.0f, 1e-5);
    EXPECT_NEAR(picker.SatSlider->Value(), 1.0f, 1e-5);
    // A third of the hue circle leads from red to green; saturation and value are still 1, so the
    // result is pure green.
    picker.setHue(1.0f / 3.0f);
    EXPECT_EQ(male.StoredCharacterData.HairColor[0].stringValue, "00FF00FF");
}

TEST_F(Widgets, TabsShowOneMenuAndTheNameFieldRenamesOnSave) {
    auto& tabs = Add<CC::Tab_Manager>("Tabs");
    for (int i = 0; i < 3; ++i) {
        auto& menu = world.CreateObject("Menu" + std::to_string(i));
        tabs.tabMenus.emplace_back(&menu);
    }
    tabs.switchTab(2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs.tabMenus[static_cast<std::size_t>(i)]->ActiveSelf(), i == 2);

    auto& name = Add<CC::CC_InputField>("Name");
    name.Field = &name.GetSceneObject().AddComponent<Engine::InputField>();
    CC::CharacterCustomization& male = Ready(true);
    CC::CharacterCustomization& female = Ready(false);
    // Her record goes into the file first, which makes Female a taken name and gives the man's
    // record, appended later, index 1.
    female.SaveToJSON();
    util->Initialize(male);
    EXPECT_EQ(name.Field->GetText(), "Male");
    name.Field->SetText("Female"); // taken: refused, and the field shows the kept name when typing ends
    name.Field->DeactivateInputField();
    name.Field->SetText("Max");
    // Typing only leaves a pending name; the character's key changes when the util saves. He had
    // no record until then, so his first one is written under Max and none under Male.
    EXPECT_EQ(male.CharacterName, "Male");
    util->saveCharacter();
    EXPECT_EQ(male.CharacterName, "Max");
    EXPECT_EQ(File().IndexOf("Max"), 1);
    EXPECT_EQ(File().IndexOf("Male"), -1);
}

TEST_F(Widgets, WindowsOpenSmoothlyAndAreDraggedByTheirHandle) {
    auto& window = Add<CC::ExpandableWindow>("Window");
    auto& rect = window.GetSceneObject().AddComponent<Engine::RectTransform>();
    window.rT = &rect;
    world.StepFrame();
    EXPECT_EQ(rect.SizeDelta().y, window.ClosedHeight);
    window.setExpandedState();
    // The window eases towards its open height instead of jumping, so it gets two seconds and may
    // still be up to 1.5 units away.
    world.StepSeconds(2.0);
    EXPECT_NEAR(rect.SizeDelta().y, window.ExpandedHeight, 1.5f);

    auto& canvasGo = world.CreateObject("Canvas");
    canvasGo.AddComponent<Engine::Canvas>().SetScaleFactor(2.0f);
    auto& target = world.CreateObject("Target");
    target.GetTransform().SetParent(&canvasGo.GetTransform());
    auto& targetRect = target.AddComponent<Engine::RectTransform>();
    auto& sibling = world.CreateObject("Sibling");
    sibling.GetTransform().SetParent(&canvasGo.GetTransform());
    auto& handleGo = world.CreateObject("Handle");
    handleGo.GetTransform().SetParent(&target.GetTransform());
    auto& handle = handleGo.AddComponent<CC::DragHandle>();
    handle.WindowToDrag = &targetRect;
    world.StepFrame();
    Engine::PointerEvent press;
    // Target is the canvas's first child, at index 0; pressing its handle moves it behind Sibling
    // to index 1, the last place.
    handle.OnPointerDown(press);
    EXPECT_EQ(target.GetTransform().GetSiblingIndex(), 1);
    // Pointer movement is in screen pixels and the anchored position in canvas units, so a scale
    // factor of 2 halves it: 10 and -4 become 5 and -2.
    press.Delta = {10, -4};
    handle.OnDrag(press);
    EXPECT_EQ(targetRect.AnchoredPosition(), (Engine::Vector2{5, -2}));
}

} // namespace

#include "character/system/CC_UI_Manager.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"

namespace {

TEST(CharacterSounds, TheInterfaceSoundsPlayByIndexAndAnIndexPastTheListReplaysTheLastClip) {
    Engine::Testing::TestWorld world;
    auto& go = world.CreateObject("Manager");
    auto& source = go.AddComponent<Engine::AudioSource>();
    auto& manager = go.AddComponent<CC::CC_UI_Manager>();
    auto a = Engine::AudioClip::Create("Tap", 0.2f);
    auto b = Engine::AudioClip::Create("Buy", 0.5f);
    manager.UISounds = {a, b};
    // The button's sound component is given no reference to the manager; it reaches the manager's
    // clip list and audio source by itself.
    auto& sound = world.CreateObject("Button").AddComponent<CC::UISound>();
    sound.playUISound(1);
    EXPECT_EQ(source.ClipName(), "Buy");
    EXPECT_TRUE(source.IsPlaying());
    // With two clips, index 7 selects nothing, and the source keeps the clip it had. The valid
    // index after it shows that later sounds still change the clip.
    sound.playUISound(7);
    EXPECT_EQ(source.ClipName(), "Buy");
    sound.playUISound(0);
    EXPECT_EQ(source.ClipName(), "Tap");
}

} // namespace
