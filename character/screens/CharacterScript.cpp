/*
 * Drives the character screen the way a player does, pressing its own buttons, tiles and sliders
 * and running frames in between so the interface can react. One helper carries the main loop, the
 * frame length and the result through the walk; the small finders turn a category, a predicate or
 * a name into a widget, or null. Most steps that fail are recorded and the walk goes on, while a
 * missing scene, a screen that does not open or a failed character switch ends it early. The order
 * matters: the character is switched before the female panel and editor are used, and saving comes
 * before leaving.
 */
#include "character/screens/CharacterScript.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "character/editor/CC_UI_Util.h"
#include "character/editor/OptionWidgets.h"
#include "character/model/CharacterCustomization.h"
#include "character/record/CharacterRecord.h"
#include "character/screens/Apparel_Menu.h"
#include "character/screens/CharacterCategoryItem.h"
#include "character/screens/CharacterCategoryPanel.h"
#include "character/screens/CharacterPartsPanel.h"
#include "character/screens/CharacterSceneBuilder.h"
#include "character/screens/CharacterViewItem.h"
#include "character/screens/CharacterWindowView.h"
#include "character/system/CharacterSystem.h"
#include "core/GameSession.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/format/JsonWriter.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "character/editor/PanelWidgets.h"
#include "character/model/Skeleton.h"
#include "character/system/CC_UI_Manager.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerPicture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/BasePopUpItem.h"
#include "ui/MainMenuWindowController.h"
#include "ui/ShopButtonView.h"

namespace {

using Client::CharacterPartsPanel;
using Client::CharacterViewItem;

// Holds references to the loop and to the caller's result, so it must not outlive either of them.
// What Fail collects here later decides whether the whole run counts as Ok.
class Run {
public:
    Run(Engine::MainLoop& loop, double frame, CharacterScriptResult& result) : loop_(loop), frame_(frame), result_(result) {}

    void Frames(int n) { loop_.RunFrames(n, frame_); }
    // Goes to both the result and the error log and does not stop the script; a caller that cannot
    // go on has to return by itself.
    void Fail(const std::string& what) {
        result_.Failures.push_back(what);
        Engine::Debug::LogError("[CharacterScript] " + what);
    }
    void Log(const std::string& what) { Engine::Debug::Log("[CharacterScript] " + what); }
    Engine::World& World() { return loop_.GetWorld(); }

    // Answers the purchase popup now open; false when none opened within a second.
    bool Answer(bool yes) {
        // Sixty frames make one second only at the default step of 1/60; with a step of 1/30 the
        // same wait lasts two seconds of game time.
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            // Popups that are destroyed or hidden are passed over, so one left from an earlier
            // purchase is not answered by mistake.
            for (BasePopUpItem* popup : World().FindAllInScene<BasePopUpItem>())
                if (!popup->GetSceneObject().IsDestroyed() && popup->GetSceneObject().ActiveInHierarchy()) {
                    Engine::Button* button = yes ? popup->YesButton.Button.Get() : popup->NoButton.Button.Get();
                    // A popup without the wanted button gives the same false as no popup at all.
                    if (button == nullptr) return false;
                    button->Press();
                    // Lets the answer play out before the caller looks at ownership and coins.
                    Frames(2);
                    return true;
                }
        }
        return false;
    }

private:
    Engine::MainLoop& loop_;
    double frame_;
    CharacterScriptResult& result_;
};

std::string Wallet(const GameSession& s) { return "coins " + std::to_string(s.Coins()); }

bool Press(Engine::Button* button) { return button != nullptr && button->Press(); }

// Without a system this falls back to the male panel, as the window's back button does. The result
// can be null.
CharacterPartsPanel* CurrentPanel(const Client::CharacterScene& g) {
    return g.System && !g.System->IsMan ? g.FemaleParts : g.MaleParts;
}

// True means the category's button took the press, not that its page is filled; callers run frames
// before they look for tiles.
bool OpenCategory(CharacterPartsPanel& panel, ::PartsType type) {
    for (const auto& ref : panel._spawnedItems)
        if (ref && ref->PartsType() == type) return Press(ref->_button.Get());
    return false;
}

// Gives the first match in list order. Hidden tiles are skipped, since a player could not tap
// them. The plain pointer is good only until the panel destroys its tiles.
CharacterViewItem* Tile(const std::vector<Engine::Ref<CharacterViewItem>>& tiles, auto pick) {
    for (const auto& ref : tiles)
        if (ref && ref->GetSceneObject().ActiveInHierarchy() && pick(*ref)) return ref.Get();
    return nullptr;
}

// Passing true includes inactive children, which lets the script move sliders while the editor
// panel is still hidden behind its tab.
template <typename T>
T* Widget(CC::CC_UI_Util* editor, const std::string& name) {
    if (editor == nullptr) return nullptr;
    for (T* w : editor->GetSceneObject().GetComponentsInChildren<T>(true))
        if (w->GetSceneObject().Name() == name) return w;
    return nullptr;
}

std::string RecordText(const CC::CC_CharacterData& record) { return Engine::JsonWriter::Write(CC::ToJson(record)); }

} // namespace

// Fixed notation with one decimal, so -12.34 becomes "-12.3". snprintf cuts a text longer than 31
// characters instead of writing past the buffer.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// Null both when the child is missing and when it carries no button, so callers need a single
// check.
Engine::Button* FindButton(Engine::SceneObject& parent, const char* name) {
    Engine::Transform* child = parent.GetTransform().Find(name);
    return child ? child->GetSceneObject().GetComponent<Engine::Button>() : nullptr;
}

// The editor panel as a window: the hand over its header, a drag by the header, its tabs folded
// and unfolded by the header's button with the interface's click.
void WalkEditorWindow(Run& run, CC::CC_UI_Util* editor) {
    Engine::SceneObject* root = editor ? &editor->GetSceneObject() : nullptr;
    Engine::Transform* headerAt = root ? root->GetTransform().Find("Header") : nullptr;
    auto* tabs = root ? root->GetComponentInChildren<CC::ExpandableWindow>(true) : nullptr;
    auto* window = root ? root->GetComponent<Engine::RectTransform>() : nullptr;
    if (headerAt == nullptr || tabs == nullptr || window == nullptr) {
        run.Fail("The editor panel has no header to drag and fold it by");
        return;
    }
    Engine::SceneObject& header = headerAt->GetSceneObject();
    Engine::PointerEvent hover;
    // Enter and Exit go to the same header as a pair, so the hover is over again before the drag
    // starts. The picture is read in between, while the pointer still counts as inside.
    Engine::PointerEvents::Enter(header, hover);
    const auto& cursor = Engine::PointerPicture::Picture();
    run.Log(std::string("Pointer over the editor's header: ") + (cursor ? cursor->Name() : std::string("the arrow")));
    Engine::PointerEvents::Exit(header, hover);
    run.Log(std::string("Pointer off the header: ") + (Engine::PointerPicture::Picture() ? "a picture" : "the arrow"));
    const Engine::Vector2 before = window->AnchoredPosition();
    Engine::PointerEvents::DragBy(header, {0.0f, 0.0f}, {30.0f, -12.0f});
    const Engine::Vector2 after = window->AnchoredPosition();
    // Logs the difference of the two anchored positions, so the panel's starting place does not
    // matter: from (100, 50) to (130, 38) it prints 30.0, -12.0.
    run.Log("Dragged the editor by its header: moved " + Number(after.x - before.x) + ", " + Number(after.y - before.y));
    auto* fold = FindButton(header, "Fold");
    // Two presses, so a panel that starts unfolded is folded and then opened again. The 60 frames
    // after each press give the height time to settle before it is logged.
    for (int press = 0; press < 2 && fold != nullptr; ++press) {
        fold->Press();
        run.Frames(60);
        // The click's sound is looked up on the manager's audio source, not on the button; with no
        // manager, source or clip the log line just leaves it out.
        const Engine::AudioSource* source = CC::CC_UI_Manager::instance
                                                ? CC::CC_UI_Manager::instance->GetComponent<Engine::AudioSource>()
                                                : nullptr;
        run.Log(std::string(tabs->Expanded ? "Unfolded" : "Folded") + " the editor's tabs: height " +
                Number(tabs->CurrentHeight) + (source && source->Clip() ? ", sound " + source->Clip()->Name() : ""));
    }
    if (fold == nullptr) run.Fail("The editor's header has no fold button");
}

// The early returns leave Ok false and Character, RecordJson and Coins at their defaults, so a
// caller should read Ok or Failures before using those fields.
CharacterScriptResult CharacterScript::Run(Engine::MainLoop& loop, double frameSeconds) {
    // The helper below writes straight into this object. Its type needs the leading :: because
    // inside this method plain Run means the method itself.
    CharacterScriptResult result;
    ::Run run(loop, frameSeconds, result);
    Client::CharacterScene g = Client::CharacterSceneBuilder::Find(loop.GetWorld());
    GameSession* session = GameSession::Instance();
    auto* menu = loop.GetWorld().FindInScene<MainMenuWindowController>(true);
    // Complete() does not cover the editor panels, which is why Widget and WalkEditorWindow accept
    // a null editor and end in a recorded failure.
    if (!g.Complete() || session == nullptr || menu == nullptr) {
        run.Fail("No garage scene with the character screen loaded");
        return result;
    }
    // The garage menu's character button opens the screen.
    if (!Press(menu->_selectCharacterButton.Get())) run.Fail("The garage menu has no character button");
    // The window is checked only after a few frames, giving the menu time to bring it up.
    run.Frames(3);
    if (!g.Window->GetSceneObject().ActiveInHierarchy()) {
        run.Fail("The character button opened no character screen");
        return result;
    }
    CC::CharacterCustomization* character = g.System->CurrentCharacter();
    run.Log("Character screen open: " + (character ? character->CharacterName : std::string("-")) + " | " + Wallet(*session));
    if (character) run.Log("Record at opening:\n" + RecordText(character->StoredCharacterData));

    // The Character page: the second character's tile.
    CharacterPartsPanel* panel = CurrentPanel(g);
    // The second character is recognised by its cost of 1, a value its tile keeps although it
    // displays the name in place of a price.
    if (CharacterViewItem* tile = panel ? Tile(panel->_spawnedCharacterItems, [](CharacterViewItem& t) { return t.Cost() == 1; }) : nullptr)
        tile->OnButtonClick();
    else
        run.Fail("No tile for the second character");
    run.Frames(3);
    character = g.System->CurrentCharacter();
    // Reaching some other character is not enough: the steps below use the female editor, so the
    // one shown must be the scene's Female or the run stops here.
    if (character == nullptr || character != g.Female) {
        run.Fail("The second character is not shown");
        return result;
    }
    run.Log("Switched to " + character->CharacterName);
    // The stage's skin textures, with the mip bias the scene gives them.
    if (auto* mip = loop.GetWorld().FindInScene<CC::MipBiasAdjust>(true)) {
        std::string line;
        for (const auto& texture : mip->Textures)
            if (texture) line += (line.empty() ? "" : ", ") + texture->Name() + " " + Number(texture->MipBias());
        run.Log("Mip bias: " + line);
    }
    // Looked up again because the switch changed which gender is current; the earlier pointer may
    // belong to the male panel.
    panel = CurrentPanel(g);
    CC::CC_UI_Util* editor = g.FemaleEditor;

    // Hair: the next free hairstyle that is not worn.
    if (!OpenCategory(*panel, ::PartsType::Hair)) run.Fail("No hair category");
    run.Frames(2);
    // A copy taken before the click, so the search compares with the hair worn until now even
    // after the record changes.
    const std::string wornHair = character->StoredCharacterData.HairNames.empty() ? "" : character->StoredCharacterData.HairNames[0];
    // This same menu is reused for shirts and hats below, where its spawned tiles are those of the
    // category opened last.
    CC::Apparel_Menu* apparel = panel->_apparelMenu.Get();
    if (CharacterViewItem* hair = apparel ? Tile(apparel->SpawnedItems, [&](CharacterViewItem& t) { return t.Cost() == 0 && t.Name != wornHair; }) : nullptr) {
        hair->OnButtonClick();
        run.Frames(2);
        run.Log("Hair: " + hair->Name);
    } else {
        run.Fail("No free hairstyle to change to");
    }
    // A colour, a blend shape and the height through the detail page's widgets.
    if (auto* hairColour = Widget<CC::Option_Color_Picker>(editor, "HairColour"); hairColour && hairColour->HueSlider) {
        hairColour->HueSlider->SetValue(0.08f);
        hairColour->SatSlider->SetValue(0.7f);
        hairColour->ValSlider->SetValue(0.4f);
        // Read back from the character's record instead of from the sliders, so the log shows what
        // would be saved.
        run.Log("Hair colour: " + (character->StoredCharacterData.HairColor.empty() ? std::string("-")
                                                                                    : character->StoredCharacterData.HairColor[0].stringValue));
    } else {
        run.Fail("No hair colour picker");
    }
    if (auto* brows = Widget<CC::Option_Slider>(editor, "Brows"); brows && brows->slider) {
        brows->slider->SetValue(0.6f);
        run.Log("Blend shape BrowUp: 0.6");
    } else {
        run.Fail("No blend-shape slider");
    }
    if (auto* height = Widget<CC::Option_Slider>(editor, "Height"); height && height->slider) {
        height->slider->SetValue(1.05f);
        run.Log("Height: 1.05");
    } else {
        run.Fail("No height slider");
    }

    // The detail tab shows the editor panel.
    Press(g.Category->_detailButton.Button.Get());
    run.Frames(2);
    WalkEditorWindow(run, editor);

    // Two priced items not owned yet, one shirt and one hat, into the basket, from the parts tab.
    Press(g.Category->_selectPartButton.Button.Get());
    run.Frames(1);
    // The wallet is charged only when the basket is bought, so the script keeps its own count of
    // what is left. With 1000 coins and a 600 coin shirt in the basket, the hat may cost at most
    // 400.
    long long budget = session->Coins();
    for (::PartsType type : {::PartsType::UpperBody, ::PartsType::Hats}) {
        if (!OpenCategory(*panel, type)) {
            run.Fail("No category " + Client::PartsTypeName(type));
            continue;
        }
        run.Frames(2);
        // A later run has bought some of them, or spent the coins: what cannot be bought is skipped.
        const auto unowned = [&](CharacterViewItem& t) { return t.Cost() > 0 && !g.System->CheckItem(t.Name); };
        CharacterViewItem* tile = Tile(apparel->SpawnedItems, [&](CharacterViewItem& t) {
            return unowned(t) && t.Cost() <= budget;
        });
        if (tile == nullptr) {
            // Searching again without the price limit tells the two reasons apart: a hit means the
            // coins are too few, no hit means every priced item shown is owned. Either way it is a
            // skip and not a failure.
            run.Log("Skipped " + Client::PartsTypeName(type) + ": " +
                    (Tile(apparel->SpawnedItems, unowned) ? "nothing left that " + std::to_string(budget) + " coins can buy"
                                                          : std::string("every priced item is owned")));
            continue;
        }
        tile->OnButtonClick();
        run.Frames(2);
        // Names are noted when they enter the basket, before any payment; the ownership check
        // after the popup reports those that did not come through.
        result.Bought.push_back(tile->Name);
        budget -= tile->Cost();
        run.Log("Basket + " + tile->Name + " (" + std::to_string(tile->Cost()) + ")");
    }
    run.Log("Basket: " + std::to_string(g.Basket->CollectableItems.size()) + " entries | " + Wallet(*session));
    // With an empty basket no popup is expected, so pressing the button and waiting for one would
    // only produce false failures.
    if (result.Bought.empty()) {
        run.Log("Nothing to buy: the basket stays empty");
    } else {
        if (!Press(g.Basket->Button.Get())) run.Fail("The basket button does not answer");
        if (!run.Answer(true)) run.Fail("No popup for the basket");
        // Ownership in the character system is what counts as bought; a popup that closed is no
        // proof by itself.
        for (const std::string& name : result.Bought)
            if (!g.System->CheckItem(name))
                run.Fail(name + " was not bought: the wallet holds " + std::to_string(session->Coins()) + " coins");
    }
    run.Log("Bought " + std::to_string(result.Bought.size()) + " items | " + Wallet(*session));

    // Save, then leave: the screen reloads the saved look.
    if (CC::CC_UI_Util* util = editor) {
        util->saveCharacter();
        run.Log("Saved");
    }
    if (!Press(g.Window->_backButton.Get())) run.Fail("The character screen has no back button");
    run.Frames(3);
    // The back button leaves only when the basket is empty, so entries still in it after the
    // purchase show up here as a window that stays open.
    if (g.Window->GetSceneObject().ActiveInHierarchy()) run.Fail("The character screen did not close");
    // Waits for the revert started on leaving, up to 600 frames or ten seconds at the default
    // step. Reading the record sooner could catch it before the saved look is back. Running out of
    // frames is not recorded as a failure.
    if (Engine::Task<void>* revert = g.Category->LastRevert())
        for (int f = 0; f < 600 && !revert->IsCompleted(); ++f) run.Frames(1);
    // Asked for again instead of trusting the earlier pointer, since leaving the screen may have
    // changed the current character.
    character = g.System->CurrentCharacter();
    result.Character = character ? character->CharacterName : std::string();
    result.RecordJson = character ? RecordText(character->StoredCharacterData) : std::string();
    result.Coins = session->Coins();
    run.Log("Reloaded " + result.Character + ":\n" + result.RecordJson);
    run.Log("Wallet: " + Wallet(*session));
    // Has to stay after the last step that can call Fail, as later failures would not be counted.
    result.Ok = result.Failures.empty();
    return result;
}
