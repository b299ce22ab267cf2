// Each icon state shows exactly its own pictures, in its own colours.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/BaseIconStates.h"
#include "engine/log/Exceptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

using State = BaseIconStates::StateType;
using Car = BaseIconStates::CarIconUIState;

// The colours all differ, so a state that reads the wrong colour field shows up. None of the
// icon's colour fields holds kUntouched, so an element that still has it was not coloured by the
// state under test.
const Engine::Color kDefault{0.9f, 0.9f, 0.9f, 1}, kBlack{0, 0, 0, 1}, kSelected{1, 0.5f, 0, 1},
    kMax{1, 0.8f, 0, 1}, kOwned{0, 1, 0, 1}, kUntouched{0.25f, 0.25f, 0.25f, 1};

// Wires one icon to nine images and three texts, each on its own child object. The maps keep them
// under the names used in the expectation tables, so a test can compare the whole set of pictures
// and not just the ones a state is meant to touch.
class IconStates : public ::testing::Test {
protected:
    // The object is switched off first and on again last, so the component already has its
    // pictures and colours when it becomes active. StartsInCost relies on this order, because it
    // looks at the icon without calling any state method.
    IconStates() {
        auto& root = world.CreateObject("Icon");
        root.SetActive(false); // wire the pictures before the component is created
        icon = &root.AddComponent<BaseIconStates>();
        icon->_defaultColor = kDefault;
        icon->_blackColor = kBlack;
        icon->_selectedColor = kSelected;
        icon->_maxColor = kMax;
        icon->_ownedColor = kOwned;
        // These names are both the object names and the map keys. A key used below but missing
        // from the lists would make operator[] insert a null pointer, which Visible() and
        // ResetColours() would then dereference.
        for (const char* name : {"default", "selected", "installed", "owned", "cost", "testDrive", "achievement",
                                 "lock", "max"})
            images[name] = &Child<Engine::Image>(root, name);
        for (const char* name : {"defaultText", "achievementText", "ownedText"}) texts[name] = &Child<Engine::Text>(root, name);
        icon->_defaultImage = images["default"];
        icon->_selectedImage = images["selected"];
        icon->_installedImage = images["installed"];
        icon->_ownedImage = images["owned"];
        icon->_costImage = images["cost"];
        icon->_testDriveImage = images["testDrive"];
        icon->_achievementImage = images["achievement"];
        icon->_lockImage = images["lock"];
        icon->_maxImage = images["max"];
        icon->_defaulText = texts["defaultText"];
        icon->_achievementText = texts["achievementText"];
        icon->_ownedText = texts["ownedText"];
        root.SetActive(true);
    }

    // Adds a component of type T, which must have SetColor(), on a new child of root and paints it
    // grey. The maps hold plain pointers to these components, so an entry is good only as long as
    // its object exists.
    template <typename T>
    T& Child(Engine::SceneObject& root, const char* name) {
        auto& go = world.GetWorld().CreateSceneObject(name);
        go.GetTransform().SetParent(&root.GetTransform(), false);
        auto& c = go.AddComponent<T>();
        c.SetColor(kUntouched);
        return c;
    }

    // Reads each picture's own active flag, so the root being on or off makes no difference.
    // Comparing the returned set catches a picture that is wrongly left on as well as one that is
    // missing.
    std::set<std::string> Visible() const {
        std::set<std::string> shown;
        for (const auto& [name, image] : images)
            if (image->GetSceneObject().ActiveSelf()) shown.insert(name);
        return shown;
    }
    // Wipes what earlier states painted. Without it a colour from one case could pass as the work
    // of the next.
    void ResetColours() {
        for (auto& [n, i] : images) i->SetColor(kUntouched);
        for (auto& [n, t] : texts) t->SetColor(kUntouched);
    }

    Engine::Testing::TestWorld world;
    BaseIconStates* icon = nullptr;
    std::map<std::string, Engine::Image*> images;
    std::map<std::string, Engine::Text*> texts;
};

// Compares red, green and blue but not alpha. Exact equality works because the icon is expected to
// hand on the configured colour as it is, with no arithmetic that could round it.
void ExpectColour(Engine::Color actual, Engine::Color expected, const std::string& what) {
    EXPECT_TRUE(actual.r == expected.r && actual.g == expected.g && actual.b == expected.b) << what;
}

TEST_F(IconStates, StartsInCost) {
    EXPECT_EQ(Visible(), (std::set<std::string>{"cost"}));
    EXPECT_EQ(icon->CurrentState(), State::Cost);
}

TEST_F(IconStates, EveryStateShowsExactlyItsPicturesInItsColours) {
    struct Case {
        State state;
        std::set<std::string> shown;
        // An element that is not listed must still be grey after the state is set. The cost
        // picture is the exception and falls back to kDefault, so the Selected row has to list it
        // to expect kSelected.
        std::map<std::string, Engine::Color> colours; // element -> colour; "cost" is always reset
    };
    // Some rows look the same on screen: SelectedGiveInShop and SelectedLockState both expect only
    // the lock in the selected colour. A new state needs a row here, or its pictures go unchecked.
    const std::vector<Case> cases{
        {State::Default, {"default"}, {{"default", kOwned}, {"defaultText", kDefault}}},
        {State::Selected, {"selected", "cost"}, {{"cost", kSelected}}},
        {State::SelectedMaxState, {"max"}, {}},
        {State::SelectedOwnedState, {"owned"}, {{"ownedText", kBlack}}},
        {State::SelectedDefaultState, {"default"}, {{"default", kSelected}, {"defaultText", kBlack}}},
        {State::SelectedGiveInShop, {"lock"}, {{"lock", kSelected}}},
        {State::SelectedLockState, {"lock"}, {{"lock", kSelected}}},
        {State::Installed, {"installed"}, {}},
        {State::Owned, {"owned"}, {{"owned", kOwned}, {"ownedText", kDefault}}},
        {State::Cost, {"cost"}, {{"cost", kDefault}}},
        {State::TestDrive, {"testDrive"}, {}},
        {State::Achievement, {"achievement"}, {{"achievementText", kDefault}}},
        {State::SelectedAchievementState, {"achievement"}, {}},
        {State::Lock, {"lock"}, {{"lock", Engine::Color::white}}},
        {State::Max, {"max"}, {{"max", kMax}}},
    };
    for (const auto& c : cases) {
        icon->MaxState(); // something else first, so leftovers would show
        // The grey has to go on after MaxState(), or the colours that call leaves behind would
        // count as the tested state's own. The SelectedMaxState row depends on it, since it
        // expects the max picture to be shown but still grey.
        ResetColours();
        icon->SetState(c.state);
        const std::string label = "state " + std::to_string(static_cast<int>(c.state));
        EXPECT_EQ(Visible(), c.shown) << label;
        for (const auto& [name, image] : images) {
            // Start from the fallback and let the row override it. In the Cost row the cost
            // picture is listed with kDefault, while in the Lock row it is not listed and is
            // expected in kDefault all the same.
            Engine::Color expected = name == "cost" ? kDefault : kUntouched;
            if (auto it = c.colours.find(name); it != c.colours.end()) expected = it->second;
            ExpectColour(image->GetColor(), expected, label + " " + name);
        }
        // Texts have no fallback like the cost picture: one that the row leaves out must stay
        // grey. Their own objects stay active even when the picture beside them is hidden.
        for (const auto& [name, text] : texts) {
            auto it = c.colours.find(name);
            ExpectColour(text->GetColor(), it != c.colours.end() ? it->second : kUntouched, label + " " + name);
            EXPECT_TRUE(text->GetSceneObject().ActiveSelf()) << label << " " << name; // never hidden here
        }
    }
}

// Two car states may share an icon state: Locked and GiveInShop both end in Lock. Their selected
// forms stay apart as SelectedLockState and SelectedGiveInShop.
TEST_F(IconStates, CarStatesMapOntoIconStates) {
    const std::vector<std::pair<Car, State>> mapping{
        {Car::Locked, State::Lock},           {Car::GiveInShop, State::Lock},
        {Car::Installed, State::Installed},   {Car::SelectedOwned, State::SelectedOwnedState},
        {Car::SelectedLocked, State::SelectedLockState}, {Car::SelectedGiveInShop, State::SelectedGiveInShop},
        {Car::Owned, State::Owned},           {Car::Selected, State::Selected},
        {Car::TestDrive, State::TestDrive},   {Car::Cost, State::Cost},
        {Car::Default, State::Default},
    };
    for (const auto& [car, state] : mapping) {
        // Moves the icon to a known state first, so a mapping that does nothing cannot pass on the
        // result of the row before it.
        icon->InstalledState();
        icon->SetIconState(car);
        EXPECT_EQ(icon->CurrentState(), state) << static_cast<int>(car);
    }
    // A car state outside the mapping is ignored and does not throw. Max is set just before so
    // that there is a state and a picture which must both survive the call.
    icon->MaxState();
    icon->SetIconState(static_cast<Car>(11));
    EXPECT_EQ(icon->CurrentState(), State::Max);
    EXPECT_EQ(Visible(), (std::set<std::string>{"max"}));
}

TEST_F(IconStates, CostAfterMaxHidesMaxAndUnknownStateThrows) {
    icon->MaxState();
    // DisableState() brings the icon back to the cost picture alone, so it must also switch off
    // the max picture that was showing.
    icon->DisableState();
    EXPECT_EQ(Visible(), (std::set<std::string>{"cost"}));
    // SetState() rejects a value it does not know, whereas SetIconState() lets one pass without
    // effect.
    EXPECT_THROW(icon->SetState(static_cast<State>(15)), Engine::ArgumentOutOfRangeException);
}

// Nothing is wired here, so each picture and text the state would touch is absent. The state must
// still be recorded, because CurrentState() is read independently of what is drawn.
TEST_F(IconStates, MissingPicturesAreSkipped) {
    auto& bare = world.CreateObject("Bare").AddComponent<BaseIconStates>();
    EXPECT_NO_THROW(bare.SelectState());
    EXPECT_EQ(bare.CurrentState(), State::Selected);
}

} // namespace
