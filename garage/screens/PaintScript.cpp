/*
 * Plays a paint session by pressing the screen's own controls, running frames in between and
 * comparing the wallet and the cart with what each purchase should have done. The entry method
 * finds the scene, opens the paint screen and takes its steps in order on one car, so each step
 * starts from the selection, cart and money the previous one left. Small helpers pick a material,
 * find an unowned colour and answer the popup. A failed check is recorded and the session goes on;
 * just a missing scene or an unopened screen ends it early.
 */
#include "garage/screens/PaintScript.h"

#include <functional>
#include <string>

#include "core/GameSession.h"
#include "core/catalog/PaintMaterialsData.h"
#include "core/data/ColorUtils.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "garage/CarStand.h"
#include "garage/BodyPartDetailView.h"
#include "garage/screens/CarParkingWindowView.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "paint/PaintingSystem.h"
#include "paint/screens/HSLPaintingCarsPanel.h"
#include "paint/screens/PaintCategoryPanel.h"
#include "paint/screens/PaintIconView.h"
#include "paint/screens/PaintMaterialView.h"
#include "paint/screens/PaintScreenView.h"
#include "paint/screens/PaintToolController.h"
#include "engine/ui/Image.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

namespace {

using Client::BodyPartsType;
using Utils::ColorUtils::ColorUtils;

// Keeps references to the loop and the result, so it must not outlive either. It shares its name
// with the static method below, which is why that method has to write ::Run.
class Run {
public:
    Run(Engine::MainLoop& loop, double frame, PaintScriptResult& result) : loop_(loop), frame_(frame), result_(result) {}

    void Frames(int n) { loop_.RunFrames(n, frame_); }
    // Recording a failure does not stop the session; the list is what decides Ok at the end.
    void Fail(const std::string& what) {
        result_.Failures.push_back(what);
        Engine::Debug::LogError("[PaintScript] " + what);
    }
    void Log(const std::string& what) { Engine::Debug::Log("[PaintScript] " + what); }

    // Answers the purchase popup now open, yes or no; false when none opened within a second.
    bool Answer(bool yes) {
        // A frame runs before each look, which gives a popup requested by the last press time to
        // appear. Sixty frames are one second at the default 1/60; with a frame length of 1/30 the
        // wait would be two.
        for (int f = 0; f < 60; ++f) {
            Frames(1);
            for (BasePopUpItem* popup : loop_.GetWorld().FindAllInScene<BasePopUpItem>())
                if (!popup->GetSceneObject().IsDestroyed() && popup->GetSceneObject().ActiveInHierarchy()) {
                    Engine::Button* button = yes ? popup->YesButton.Button.Get() : popup->NoButton.Button.Get();
                    // A popup without the wanted button ends the wait at once, with the same false
                    // as a popup that did not come.
                    if (button == nullptr) return false;
                    button->Press();
                    // Two more frames pass before the caller compares the wallet or the cart.
                    Frames(2);
                    return true;
                }
        }
        return false;
    }
private:
    Engine::MainLoop& loop_;
    double frame_;
    PaintScriptResult& result_;
};

std::string Wallet(const GameSession& s) {
    return "coins " + std::to_string(s.Coins()) + ", gems " + std::to_string(s.Gems());
}

// Reads the paint store and not the screen, so the prints at opening and at leaving show what was
// really stored. A part without a material prints "-".
void PrintPaint(Run& run, PaintingSystem& paint, int car, const std::vector<BodyPartsType>& parts) {
    run.Log("Car " + std::to_string(car) + " colour " + ColorUtils::ColorToString(paint.GetDefaultColor(car)));
    for (BodyPartsType part : parts) {
        const MaterialSettings* m = paint.GetDefaultPartMaterial(car, part);
        run.Log("  " + Client::BodyPartsTypeName(part) + " " + ColorUtils::ColorToString(paint.GetDefaultPartColor(car, part)) +
                " " + (m ? MaterialTypeName(m->Type) : std::string("-")));
    }
}

bool Choose(Client::PaintScreenView& view, MaterialType type) {
    // The materials are on their own tab of the side panel.
    if (Client::PaintCategoryPanel* tabs = view._paintCategoryPanel.Get(); tabs != nullptr && tabs->_materialButton)
        tabs->_materialButton->Press();
    // The first tile of the type that has a button is pressed, and the search stops there.
    for (const auto& ref : view.MaterialViews())
        if (ref && ref->Settings().Type == type && ref->_button) {
            ref->_button->Press();
            return true;
        }
    return false;
}

// A palette tile not yet owned for the current part, from `preferred` on (wrapping round); a second
// run finds the first run's colours owned and takes the next ones.
Client::PaintIconView* Palette(Client::PaintScreenView& view, int preferred) {
    const auto& tiles = view.SpawnedPaintIcons();
    const int count = static_cast<int>(tiles.size());
    // With 10 tiles and 8 preferred, the indexes tried are 8, 9, 0, 1 and so on up to 7. An empty
    // palette skips the loop, so the remainder by zero is not reached and the result is null.
    for (int step = 0; step < count; ++step)
        for (const auto& ref : tiles)
            if (ref && ref->PaintIndex == (preferred + step) % count && !ref->IsOwned && ref->GetSceneObject().ActiveInHierarchy())
                return ref.Get();
    return nullptr;
}

} // namespace

// Blocks until the session is over: the game advances only while this method runs frames. On an
// early return Ok is still false and the wallet fields are still 0.
PaintScriptResult PaintScript::Run(Engine::MainLoop& loop, double frameSeconds) {
    PaintScriptResult result;
    ::Run run(loop, frameSeconds, result);
    GarageScene g = GarageSceneBuilder::Find(loop.GetWorld());
    GameSession* session = GameSession::Instance();
    PaintingSystem* paint = g.Stand != nullptr ? g.Stand->PaintingSystem() : nullptr;
    // The scene's windows, hub and paint screen are used below without a null check, so this test
    // must stay ahead of them.
    if (!g.Complete() || session == nullptr || paint == nullptr) {
        run.Fail("No garage scene with a paint store loaded");
        return result;
    }
    // Read once, so both prints of the stored paint are about the same car.
    const int car = session->SelectedCarIndex();
    g.Windows->OpenWindow<::CarParkingWindowView>();
    run.Frames(2);
    if (g.Hub->_paintButton) g.Hub->_paintButton->Press();
    run.Frames(3);
    Client::PaintScreenView& view = *g.Paint;
    // The active screen is the proof that the press worked. A hub without the button ends here
    // too, because the press above is then skipped silently.
    if (!view.GetSceneObject().ActiveInHierarchy()) {
        run.Fail("The hub's paint button opened no paint screen");
        return result;
    }
    std::vector<BodyPartsType> parts;
    for (const auto& ref : view.DetailViews())
        if (ref) parts.push_back(ref->BodyPartsType);
    run.Log("Stored paint at opening:");
    PrintPaint(run, *paint, car, parts);
    run.Log("Start | " + Wallet(*session));

    // Buys one palette colour of the current material for the current part with the buy button;
    // false when the coins did not cover it (the screen answers "NoMoney" and keeps the cart).
    auto buyOne = [&](int paletteIndex, const std::string& what) {
        Client::PaintIconView* tile = Palette(view, paletteIndex);
        if (tile == nullptr) {
            run.Fail("No palette tile " + std::to_string(paletteIndex) + " for " + what);
            // True although nothing was bought: the failure is already noted, and false would send
            // the caller down the "NoMoney" path.
            return true;
        }
        tile->OnClick();
        // The coins must be read before the buy press, as they are the base for both checks below.
        const int before = session->Coins();
        const int price = tile->Price();
        if (view._buyButton.Button) view._buyButton.Button->Press();
        if (!run.Answer(true)) run.Fail("No popup for " + what);
        run.Frames(3);
        // A shortage needs all three signs. With 300 coins and a price of 500, the wallet still
        // reads 300 and the colour is still in the cart. A free colour is not a shortage; it goes
        // on to the next check, which then expects unchanged coins.
        const bool short_ = price > 0 && session->Coins() == before && !view.CartItems().empty();
        if (!short_ && session->Coins() != before - price) run.Fail(what + " took " + std::to_string(before - session->Coins()) +
                                                                     " coins instead of " + std::to_string(price));
        return !short_;
    };

    // 1. The whole car: Metallic first; when the coins fall short ("NoMoney") the reset button takes
    // the colour out of the cart and the car gets Chrome instead.
    Choose(view, MaterialType::Metallic);
    if (!buyOne(2, "the whole car in Metallic")) {
        // Being short of coins is an expected outcome, noted apart from the failures.
        result.MetNoMoney = true;
        run.Log("NoMoney: the coins do not cover Metallic | " + Wallet(*session));
        if (Client::PaintToolController* tools = view._paintToolController.Get(); tools && tools->_refreshButton)
            tools->_refreshButton->Press();
        // A Metallic colour left behind would be charged together with the Chrome one and spoil
        // the price check.
        if (!view.CartItems().empty()) run.Fail("Reset left the colour in the cart");
        Choose(view, MaterialType::Chrome);
        // There is no third material to fall back on, so a second shortage counts as a failure.
        if (!buyOne(2, "the whole car in Chrome")) run.Fail("The coins do not cover Chrome either");
        run.Log("Whole car in Chrome | " + Wallet(*session));
    } else {
        run.Log("Whole car in Metallic | " + Wallet(*session));
    }

    // The tools: the whole-car toggle on and off (its picture shows which), then a colour put in the
    // cart and taken out again by the reset button, which shows the stored paint on the car again.
    if (Client::PaintToolController* tools = view._paintToolController.Get(); tools && tools->_carPaintingButton &&
                                                                             tools->_refreshButton) {
        // Reads the picture and the tool's own state separately, so the log shows whether the two
        // agree.
        const auto picture = [tools] {
            const bool on = tools->_carPaintingImage && tools->_carPaintingImage->GetSceneObject().ActiveSelf();
            return std::string(on ? "on" : "off") + " (" + (tools->CanPaintFullCar() ? "the screen paints the whole car" : "parts keep their own colours") + ")";
        };
        // Pressed twice, so the toggle ends where it began and the part purchases below are not
        // affected.
        tools->_carPaintingButton->Press();
        run.Log("Whole-car painting " + picture());
        tools->_carPaintingButton->Press();
        run.Log("Whole-car painting " + picture());
        if (Client::PaintIconView* tile = Palette(view, 4)) tile->OnClick();
        const std::size_t rows = view.CartItems().size();
        tools->_refreshButton->Press();
        run.Log("Reset: cart rows " + std::to_string(rows) + " -> " + std::to_string(view.CartItems().size()));
        // Needs at least one row from before the reset: if no tile was found, 0 rows before and
        // after would otherwise be reported as a failure.
        if (view.CartItems().size() >= rows && rows > 0) run.Fail("Reset left the colour in the cart");
    } else {
        run.Fail("The paint screen has no tool buttons");
    }

    // 2. Two parts in Pearl, one cart.
    if (parts.size() < 2) {
        run.Fail("The car has fewer than two paintable parts");
    } else {
        // Two entries in parts mean that DetailViews has at least two as well, so indexes 0 and 1
        // are in range. The detail tab is opened anew for each part because Choose leaves the
        // material tab in front. The search for a colour starts at tile 3 for the first part and
        // at 4 for the second.
        for (int i = 0; i < 2; ++i) {
            if (Client::PaintCategoryPanel* tabs = view._paintCategoryPanel.Get(); tabs != nullptr && tabs->_detailButton)
                tabs->_detailButton->Press();
            if (BodyPartDetailView* tile = view.DetailViews()[static_cast<std::size_t>(i)].Get(); tile && tile->Button())
                tile->Button()->Press();
            Choose(view, MaterialType::Pearl);
            if (Client::PaintIconView* colour = Palette(view, 3 + i)) colour->OnClick();
        }
        run.Log("Cart holds " + std::to_string(view.CartItems().size()) + " colours");
        if (view.CartItems().size() != 2) run.Fail("The cart should hold the two part colours");
        const int before = session->Coins();
        int total = 0;
        // Summed before the press, while the cart still holds what is about to be bought.
        for (const auto* item : view.CartItems()) total += item->ItemCost;
        if (view._shopButtonView && view._shopButtonView->Button) view._shopButtonView->Button->Press();
        if (!run.Answer(true)) run.Fail("No popup for the part cart");
        run.Frames(3);
        // With 1000 coins and rows of 200 and 300, exactly 500 must remain. Unlike the whole-car
        // step, a shortage here is a failure.
        if (session->Coins() != before - total) run.Fail("The part cart did not take its total of " + std::to_string(total));
        run.Log("Two parts in Pearl | " + Wallet(*session));
    }

    // 3. A picked colour for the first part, for gems.
    if (Client::PaintCategoryPanel* tabs = view._paintCategoryPanel.Get(); tabs != nullptr && tabs->_detailButton)
        tabs->_detailButton->Press();
    // The loop above left the second part selected, so the first one is pressed again.
    if (!view.DetailViews().empty())
        if (BodyPartDetailView* tile = view.DetailViews().front().Get(); tile && tile->Button()) tile->Button()->Press();
    view.OnSelectColorButtonClick();
    if (Client::HSLPaintingCarsPanel* picker = view._paintingCarsPanel.Get()) {
        if (picker->_hueSlider) picker->_hueSlider->SetValue(280.0f);
        if (picker->_saturationSlider) picker->_saturationSlider->SetValue(80.0f);
        if (picker->_brightnessSlider) picker->_brightnessSlider->SetValue(90.0f);
        run.Frames(2);
        const int gems = session->Gems();
        if (picker->_buyButton) picker->_buyButton->Press();
        // An answered popup must have cost exactly FlexibleColorPrice. Without a popup the gems
        // decide: fewer than the price is the expected "NoMoney", enough of them is a failure.
        if (run.Answer(true)) {
            run.Log("Picked colour | " + Wallet(*session));
            if (session->Gems() != gems - Client::PaintScreenView::FlexibleColorPrice)
                run.Fail("The picked colour did not cost two gems");
        } else if (session->Gems() < Client::PaintScreenView::FlexibleColorPrice) {
            result.MetNoMoney = true;
            run.Log("NoMoney: fewer than two gems for the picked colour");
        } else {
            run.Fail("No popup for the picked colour");
        }
    } else {
        run.Fail("The paint screen has no colour picker");
    }

    // 4. Back to the hub.
    if (view.BackButton()) view.BackButton()->Press();
    // Leaving with colours in the cart brings up a question, answered no so that nothing more is
    // bought. With an empty cart the wait is skipped.
    if (!view.CartItems().empty()) run.Answer(false);
    run.Frames(2);
    run.Log("Stored paint at leaving:");
    PrintPaint(run, *paint, car, parts);
    result.Coins = session->Coins();
    result.Gems = session->Gems();
    // Must follow the last check. MetNoMoney has no part in it, so a session that ran short can
    // still be Ok.
    result.Ok = result.Failures.empty();
    run.Log(std::string(result.Ok ? "Done" : "Failed") + " | " + Wallet(*session));
    return result;
}
