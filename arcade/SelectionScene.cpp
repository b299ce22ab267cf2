/*
 * Turns one component entry of a scene description into live objects: a single entry such as a
 * slide show or the garage becomes a small tree of children, components and method lists already
 * wired to each other. AddSelectionComponent is the entry point; it picks a builder by the entry's
 * type and answers false for a type it does not know. The builders share three helpers: Child
 * makes an object below another, TextOn gives it a text that starts blank, and Op describes a call
 * by object, type name and operation name. Positions in the lists they fill carry meaning, so
 * children and list entries are made in a fixed order. FillSelectionData stands apart: it lays the
 * description's values over the catalogue lists that are already in the data assets.
 */
#include "arcade/SelectionScene.h"

#include <map>

#include <nlohmann/json.hpp>

#include "arcade/CustomizationLinks.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/garage/CarSelection.h"
#include "arcade/menus/garage/CarSelectionPage.h"
#include "arcade/menus/garage/CustomizationPage.h"
#include "arcade/menus/garage/Garage.h"
#include "arcade/menus/garage/Gauges.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/Transitions.h"
#include "arcade/menus/pages/TitleAnimations.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/select/SlideShow.h"
#include "arcade/menus/select/SlideShowAssistants.h"
#include "arcade/vehicles/input/MenuInput.h"
#include "arcade/vehicles/input/Remapping.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/ColorText.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Arcade {

using nlohmann::json;

// Entries are matched to the catalogue by position alone, and no list grows here: with five cars
// and three described vehicles, cars 0 to 2 are updated and 3 and 4 stay as they were, while
// described entries beyond the catalogue are ignored.
void FillSelectionData(DataRef& d, const json& data) {
    auto& cars = d.vehicleGlobalData.carParametersList;
    // A missing key gives an empty array, so its loop does not run at all. The data itself has to
    // be a JSON object, since value() throws on anything else.
    const json vehicles = data.value("vehicles", json::array());
    for (std::size_t i = 0; i < cars.size() && i < vehicles.size(); ++i) {
        const json& v = vehicles[i];
        auto& car = cars[i];
        // The car's present value is passed as the default, so a description only has to name what
        // it changes. The default covers a missing key only: a key holding the wrong type throws.
        car.bShow = v.value("show", car.bShow);
        car.img = v.value("img", car.img);
        car.speed = v.value("speed", car.speed);
        car.damageResistance = v.value("damageResistance", car.damageResistance);
        car.boosterPower = v.value("boosterPower", car.boosterPower);
        car.boosterDuration = v.value("boosterDuration", car.boosterDuration);
        car.boosterCooldown = v.value("boosterCooldown", car.boosterCooldown);
        car.coinMultiplier = v.value("coinMultiplier", car.coinMultiplier);
    }
    // Unlike the cars, a category keeps nothing of its old texts: a described entry that leaves
    // out a key gets 0 or an empty sprite name.
    auto& categories = d.vehicleGlobalData.VehicleCategoryParamsList;
    const json texts = data.value("categoryTexts", json::array());
    for (std::size_t i = 0; i < categories.size() && i < texts.size(); ++i) {
        categories[i].ListID = texts[i].value("list", 0);
        categories[i].EntryID = texts[i].value("entry", 0);
        categories[i].sprite = texts[i].value("sprite", "");
    }
    auto& tracks = d.tracksData.listTrackParams;
    const json trackData = data.value("tracks", json::array());
    for (std::size_t i = 0; i < tracks.size() && i < trackData.size(); ++i) {
        // Sprite and allowed categories fall back to the track's own values, as for the cars.
        tracks[i].trackSprite = trackData[i].value("sprite", tracks[i].trackSprite);
        tracks[i].catogoryAllowedList = trackData[i].value("categories", tracks[i].catogoryAllowedList);
        // The lock text sits at index 1 of the track's texts, a place that has to exist already.
        // It is replaced as a whole when described: a lockText with only an entry number gets list
        // 0, not the previous list.
        if (trackData[i].contains("lockText"))
            tracks[i].listTexts[1] = {"Unlock Text", trackData[i]["lockText"].value("list", 0), trackData[i]["lockText"].value("entry", 0)};
    }
    auto& champs = d.championshipModeData.listOfChampionship;
    const json champData = data.value("championships", json::array());
    for (std::size_t i = 0; i < champs.size() && i < champData.size(); ++i) {
        // Icon and category keep their old values when not described, while the two texts below
        // are replaced only if their key is there: the title at index 0, the unlock text at index
        // 1.
        champs[i].championshipIcon = champData[i].value("icon", champs[i].championshipIcon);
        champs[i].whichVehicleCatogoryAllowed = champData[i].value("category", champs[i].whichVehicleCatogoryAllowed);
        if (champData[i].contains("title"))
            champs[i].listTexts[0] = {"Championship Name", champData[i]["title"].value("list", 0), champData[i]["title"].value("entry", 0)};
        if (champData[i].contains("lockText"))
            champs[i].listTexts[1] = {"Unlock Text", champData[i]["lockText"].value("list", 0), champData[i]["lockText"].value("entry", 0)};
    }
}

namespace {

// The child is made in its parent's scene, named explicitly, because the scene being built need
// not be the world's active one. Builders rely on the order of these calls wherever children are
// later taken by position.
Engine::SceneObject& Child(const SceneNames& n, Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& o = n.world.CreateSceneObject(name, &parent.GetScene());
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    return o;
}

// A text its component writes: it names no entry of the texts, so it shows nothing until written
// (an entry of its own would show the first text of the table, "PLAY SOLO", on every unset widget).
CurrentText& TextOn(Engine::SceneObject& o) {
    o.AddComponent<Engine::Text>();
    auto& text = o.AddComponent<CurrentText>();
    text.tab = 1;
    return text;
}

// Describes a call without making it. Type and operation are plain text, so a misspelt name
// compiles; renaming a component or one of its methods means changing the strings here too.
// Arguments are left at their defaults, and a caller that needs one sets intValue, floatValue,
// stringValue or objValue on the result.
MethodsList Op(Engine::SceneObject& obj, const std::string& type, const char* op) {
    MethodsList m;
    m.obj = Engine::Ref<Engine::SceneObject>(&obj);
    m.scriptRef = type;
    m.methodInfoName = op;
    return m;
}

// A section without a rule and one with an unknown rule both end up as Default. The comparison is
// exact, so "random" in lower case is Default as well.
AICustomType AiRule(const json& section) {
    const std::string rule = section.value("ai", "Default");
    if (rule == "Random") return AICustomType::Random;
    if (rule == "Modulo") return AICustomType::Modulo;
    if (rule == "CustomList") return AICustomType::CustomList;
    return AICustomType::Default;
}

// A vehicle's customisation sections under `holder`: colours and liveries on the body's two
// materials (paint, livery), swappable models on the pivot, levels on the car's controller.
void AddSections(VehicleCustomization& custom, Engine::SceneObject& holder, const json& sections, Engine::SceneObject& body,
                 Engine::SceneObject& pivot, const SceneNames& n) {
    // One child object per section, in the order of the description; CustomSectionList follows the
    // same order. The kind decides which component the child gets.
    for (const json& s : sections) {
        const std::string kind = s.value("kind", "");
        // A section without a name takes its kind as name, here and in the list entry below, so
        // the object and its entry stay in step.
        Engine::SceneObject& section = Child(n, holder, s.value("name", kind));
        const json items = s.value("items", json::array());
        // An index into the body's materials. The defaults follow the order PaintableBody creates
        // them in: paint is 0, livery is 1. A body that came with its own renderer may order them
        // differently and then needs "material" spelled out.
        const int material = s.value("material", kind == "livery" ? 1 : 0);
        if (kind == "colour") {
            auto& c = section.AddComponent<VehicleCustomColor>();
            for (const json& i : items) {
                // A colour left out of the description is read as "#FFFFFF", which is white, and a
                // price left out is 500. The same default price holds for the other kinds of item.
                Engine::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
                Engine::ColorText::TryParseHtml(i.value("color", "#FFFFFF"), colour);
                c.ColorList.push_back({colour, i.value("price", 500)});
            }
            // The target is the body together with a material index, so the colour reaches one
            // material and leaves the other alone. The action list names this section's own
            // component, which is why the section object, not the body, is passed to Op.
            c.ObjList = {{Engine::Ref<Engine::SceneObject>(&body), material}};
            c.aiCustomType = AiRule(s);
            c.aiCustomList = s.value("aiList", std::vector<int>{});
            c.ActionCustomizationProcess = {Op(section, "VehicleCustomColor", "ChangeTheMaterialColorAccessLumexMainColor")};
        } else if (kind == "livery") {
            auto& l = section.AddComponent<VehicleCustomLivery>();
            for (const json& i : items) {
                const std::string img = i.value("img", "");
                // An item without an image still takes its place in the list, with a null texture
                // and an empty name. Skipping it would shift the later liveries, and with them the
                // indexes an aiList may hold.
                std::shared_ptr<Engine::Texture> texture;
                if (!img.empty()) texture = std::make_shared<Engine::PixelTexture>(1, 1, img);
                l.liveryList.push_back({texture, i.value("price", 500), img});
            }
            l.ObjList = {{Engine::Ref<Engine::SceneObject>(&body), material}};
            l.aiCustomType = AiRule(s);
            l.aiCustomList = s.value("aiList", std::vector<int>{});
            l.ActionCustomizationProcess = {Op(section, "VehicleCustomLivery", "ChangeCarPaintingMaskAndLivery")};
        } else if (kind == "model") {
            auto& m = section.AddComponent<VehicleCustomModels>();
            for (const json& i : items) {
                // The models are children of the section, not of the pivot, and are inactive from
                // the start, so the candidates do not show on top of each other. The pivot is only
                // recorded in PivotsList as the place for the chosen one.
                Engine::SceneObject& model = Child(n, section, i.value("img", "Model"));
                model.SetActive(false);
                m.ModelsList.push_back({Engine::Ref<Engine::SceneObject>(&model), i.value("price", 500), i.value("img", "")});
            }
            m.PivotsList = {Engine::Ref<Engine::SceneObject>(&pivot)};
            m.aiCustomType = AiRule(s);
            m.aiCustomList = s.value("aiList", std::vector<int>{});
        } else if (kind == "levels") {
            // Each level is a percentage and a price, with 0 as the default percentage. The
            // section's name plays no part in choosing the operations: the same three are added
            // for any levels section, each aimed at this section's component.
            auto& l = section.AddComponent<VehicleCustomValue>();
            for (const json& i : items) l.ValueList.push_back({i.value("percentage", 0.0f), i.value("price", 500)});
            const char* ops[] = {"UpdateCarControllerMaxSpeed", "UpdateCarControllerAcceleration", "UpdateCarControllerBrakeForce"};
            for (const char* op : ops) l.ActionInitCustomPerformance.push_back(Op(section, "VehicleCustomValue", op));
        }
        // The entry is added for any kind, also one no branch above knows; such a section is then
        // an object without a customisation component. The name stored here is the text that
        // AddCustomizationPage's section buttons send, so both have to be spelled alike.
        VehicleCustomization::Section entry;
        entry.Name = s.value("name", kind);
        entry.TextList = s.value("list", 0);
        entry.TextID = s.value("entry", 0);
        entry.ObjSection = Engine::Ref<Engine::SceneObject>(&section);
        custom.CustomSectionList.push_back(entry);
    }
}

// The body's paint and livery materials, when the scene gave it no renderer of its own.
void PaintableBody(Engine::SceneObject& body) {
    // A renderer that is already there keeps its materials. Otherwise the two are given in the
    // order the sections count on: index 0 for paint, index 1 for livery.
    if (body.GetComponent<Engine::MeshRenderer>()) return;
    body.AddComponent<Engine::MeshRenderer>().SetSharedMaterials(
        {std::make_shared<Engine::Material>("Paint"), std::make_shared<Engine::Material>("Livery")});
}

// One template per vehicle of the catalogue: its customisation sections on a body with two
// materials (paint, livery) and a pivot for the swappable model.
// The vehicle data the templates are named in: the running one, else the one this scene brings. A
// scene loaded in the background creates its components only once it is built, so its own data is
// not the running one yet while the templates are described.
DataRef* VehicleDataOf(Engine::SceneObject& o) {
    // The running data wins even if this scene brings its own; the search through the scene's
    // roots is only the fallback.
    if (DataRef* running = DataRef::instance.Get()) return running;
    for (Engine::SceneObject* root : o.GetScene().GetRootSceneObjects())
        if (DataRef* own = root->GetComponentInChildren<DataRef>(true)) return own;
    // No data at all is a valid answer: the caller then builds its templates without entering
    // their names in a catalogue.
    return nullptr;
}

// The position in the description ties everything together: vehicle v gets a template, becomes
// VehicleID v and is entered as the Prefab of catalogue car v. Reordering the vehicles in the
// description therefore changes which car each template belongs to.
void AddVehicleTemplates(Engine::SceneObject& o, const json& scene, const SceneNames& n) {
    const json vehicles = scene.value("data", json::object()).value("vehicles", json::array());
    DataRef* data = VehicleDataOf(o);
    LinkVehicleCustomization();
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
        // A vehicle without a name is numbered from zero, so the third one becomes "Vehicle2".
        const std::string name = vehicles[v].value("name", "Vehicle" + std::to_string(v));
        Engine::SceneObject& root = Child(n, o, name);
        // The Prefab text is the same string the template object was just named with, which makes
        // the name the link between the two. Vehicles beyond the end of the catalogue still get
        // their template but are entered nowhere.
        if (data && v < data->vehicleGlobalData.carParametersList.size()) data->vehicleGlobalData.carParametersList[v].Prefab = name;
        Engine::SceneObject& body = Child(n, root, "Body");
        PaintableBody(body);
        // The pivot hangs below the body, so a model placed on it moves with the body. The
        // customisation holder is a sibling of the body, which keeps the section objects out of
        // the body's own children.
        Engine::SceneObject& pivot = Child(n, body, "Pivot");
        Engine::SceneObject& holder = Child(n, root, "VehicleCustomization");
        auto& custom = holder.AddComponent<VehicleCustomization>();
        // Templates are patterns, so this is turned off here, whereas AddVehicleCustomization
        // below leaves it on unless the description says otherwise.
        custom.AutoInit = false;
        custom.VehicleID = static_cast<int>(v);
        AddSections(custom, holder, vehicles[v].value("customization", json::array()), body, pivot, n);
    }
}

// A vehicle template's own customisation (a race car's): its sections on the named body and pivot.
void AddVehicleCustomization(Engine::SceneObject& o, const json& c, const SceneNames& n) {
    LinkVehicleCustomization();
    auto& custom = o.AddComponent<VehicleCustomization>();
    custom.AutoInit = c.value("AutoInit", true);
    custom.VehicleID = c.value("VehicleID", 0);
    // Body and pivot are looked up by name, and each has a fallback: no body means this object
    // itself, no pivot means the body. The body has to be settled first because the pivot falls
    // back to it. The sections are made directly below this object, without a holder between.
    Engine::SceneObject* body = n.find(c.value("body", json()));
    Engine::SceneObject* pivot = n.find(c.value("pivot", json()));
    if (!body) body = &o;
    if (!pivot) pivot = body;
    PaintableBody(*body);
    AddSections(custom, o, c.value("sections", json::array()), *body, *pivot, n);
}

// A slide show of seven cards on eleven slots, with its assistant beside it and its lists wired
// to the assistant's operations.
void AddSlideShow(Engine::SceneObject& o, const json& c, const SceneNames& n) {
    // This text does double duty: it selects the assistant component further down and is also
    // written as the type name into the method lists, so it has to be spelled exactly like the
    // class.
    const std::string type = c.value("assistant", "KQAssistantSlideShowArcadeTT");
    auto& show = o.AddComponent<SlideShow>();
    show.duration = c.value("duration", 0.35f);
    Engine::SceneObject& container = Child(n, o, "Cards");
    show.Grp_SlideshowContainer = Engine::Ref<Engine::SceneObject>(&container);
    Engine::SceneObject& slide = Child(n, o, "Slide");
    show.slideObj = Engine::Ref<Engine::SceneObject>(&slide);
    // Cards are 300 units apart. The five references stand at -300, 0, 300, -1200 and 1200: the
    // neighbours and the centre first, then the two far ends. They are stored in that order, not
    // from left to right.
    const float step = 300.0f;
    const float refs[] = {-step, 0.0f, step, -4.0f * step, 4.0f * step};
    for (int r = 0; r < 5; ++r) {
        Engine::SceneObject& p = Child(n, o, "Ref" + std::to_string(r));
        p.GetTransform().SetLocalPosition({refs[r], 0.0f, 0.0f});
        show.listRef.emplace_back(&p);
    }
    // The count can be changed, but the offset of 6 stays fixed: slot 0 is at -1800, slot 6 at 0
    // and, with eleven slots, slot 10 at 1200. More slots extend the row to the right only and
    // leave slot 6 in the centre.
    const int slots = c.value("slots", 11);
    for (int s = 0; s < slots; ++s) {
        Engine::SceneObject& p = Child(n, o, "Slot" + std::to_string(s));
        p.GetTransform().SetLocalPosition({step * static_cast<float>(s - 6), 0.0f, 0.0f});
        show.listRefTransPos.emplace_back(&p);
    }
    // Each card is built whole, with picture, button, name and lock, before it is added.
    // objsInSquareList and listSquare each get one entry per card, so the same index means the
    // same card in both.
    for (int k = 0; k < c.value("cards", 7); ++k) {
        Engine::SceneObject& card = Child(n, container, "Card" + std::to_string(k));
        Engine::SceneObject& picture = Child(n, card, "Picture");
        // The card's button answers the highlight: it grows while its card is the selected one.
        auto& highlight = Child(n, card, "Button").AddComponent<ButtonNavigation>();
        highlight.b_ClicSoundSelect = false;
        Engine::SceneObject& nameObj = Child(n, card, "Name");
        // The texts are found by position: index 0 is deliberately an empty reference and the name
        // is at index 1. Dropping the empty one would move the name to index 0.
        SlideShow::ObjsInSquare holder;
        holder.imagesList.emplace_back(&picture.AddComponent<Engine::Image>());
        holder.txtsList = {Engine::Ref<CurrentText>(), Engine::Ref<CurrentText>(&TextOn(nameObj))};
        show.objsInSquareList.push_back(holder);
        Engine::SceneObject& lockObj = Child(n, card, "Lock");
        // The padlock starts hidden, and the reason text is blank until something is written to
        // it, so a card looks unlocked until its lock has been evaluated.
        auto& lock = lockObj.AddComponent<SlideShowLockInfo>();
        Engine::SceneObject& padlock = Child(n, lockObj, "Padlock");
        lock.Im_Lock = Engine::Ref<Engine::Image>(&padlock.AddComponent<Engine::Image>());
        padlock.SetActive(false);
        Engine::SceneObject& reason = Child(n, lockObj, "Reason");
        lock.txtSlideShowLock = Engine::Ref<CurrentText>(&TextOn(reason));
        // The reason box slides up while its card is the highlighted one.
        reason.AddComponent<Engine::RectTransform>().SetPivot({0.5f, 0.4f});
        reason.AddComponent<RectTransVariousMethods>();
        lock.Grp_InfoTxt = Engine::Ref<Engine::SceneObject>(&reason);
        MethodsList up = Op(lockObj, "SlideShowLockInfo", "ReturnLockInfoSmooth");
        // Both directions call the same operation and differ only in this argument: entering the
        // card passes 1, leaving it passes the default.
        up.intValue = 1;
        MethodsList down = Op(lockObj, "SlideShowLockInfo", "ReturnLockInfoSmooth");
        highlight.eventEnter = {up};
        highlight.eventExit = {down};
        // Only championships have medals. The default images run from none through bronze and
        // silver to gold, and a "medals" list in the description replaces them as a whole, so it
        // has to keep that order.
        if (type == "KQAssistantSlideShowChampionship") {
            Engine::SceneObject& medalObj = Child(n, card, "Medal");
            auto& medal = medalObj.AddComponent<SlideShowMedal>();
            medal.im = Engine::Ref<Engine::Image>(&medalObj.AddComponent<Engine::Image>());
            medal.listMedal = c.value("medals", std::vector<std::string>{"medal_none", "medal_bronze", "medal_silver", "medal_gold"});
        }
        show.listSquare.emplace_back(&card);
    }
    // Its page's list lays it out, also while the page is still hidden at boot.
    SlideShow::RegisterOperations();
    // The arrows a player presses, and the category steps of a show that has categories.
    const auto arrow = [&](const std::string& name, const char* operation) {
        // The arrow's name starts with that of the show, so a show called "Tracks" gets
        // "TracksLeft" and "TracksRight". Other parts of a description can then tell the arrows of
        // two shows apart by name.
        Child(n, o, o.Name() + name).AddComponent<ButtonCustom>().OnClick = {Op(o, "SlideShow", operation)};
    };
    arrow("Left", "MoveLeft");
    arrow("Right", "MoveRight");
    if (c.value("categorySteps", false)) {
        arrow("PreviousCategory", "PreviousCategory");
        arrow("NextCategory", "NextCategory");
    }
    // Both texts are children of the show, not of a card, and they exist even without category
    // steps, so the show has valid references to write to.
    show.txtSelectedEntry = Engine::Ref<CurrentText>(&TextOn(Child(n, o, "Counter")));
    show.txtSelectedCategory = Engine::Ref<CurrentText>(&TextOn(Child(n, o, "CategoryName")));

    KQAssistantSlideShowBase* assistant = nullptr;
    if (type == "KQAssistantSlideShowCategory") assistant = &o.AddComponent<KQAssistantSlideShowCategory>();
    else if (type == "KQAssistantSlideShowChampionship") assistant = &o.AddComponent<KQAssistantSlideShowChampionship>();
    else assistant = &o.AddComponent<KQAssistantSlideShowArcadeTT>();
    // The link between show and assistant goes both ways: the assistant holds this reference,
    // while the show reaches the assistant through the method lists below, by object and type
    // name.
    assistant->slideShow = Engine::Ref<SlideShow>(&show);
    // Without a categoryText the assistant keeps its own numbers. If the key is there, both are
    // overwritten: list falls back to 0 and entry to 193.
    if (c.contains("categoryText")) {
        assistant->ListIDVehicleCategory = c["categoryText"].value("list", 0);
        assistant->EntryIDVehicleCategory = c["categoryText"].value("entry", 193);
    }
    // Three separate questions for the assistant: how many entries there are, which one is
    // selected, and storing a new selection. The show itself holds no data about tracks,
    // categories or championships.
    show.methodsListHowManyEntries = {Op(o, type, "GetHowManyEntries")};
    show.methodsListGetCurrentSelection = {Op(o, type, "GetCurrentSelection")};
    show.methodsListSetCurrentSelection = {Op(o, type, "SetCurrentSelection")};
    // These run for one card at a time and fill its picture, its name and its lock.
    show.methodsListNewEntry = {Op(o, type, "GetSprite"), Op(o, type, "GetName"), Op(o, type, "GetSlideshowLock")};
    // The ranking has to be added before the list is copied into initEvents below; added later,
    // the medals would be missing from the filling that follows a layout.
    if (type == "KQAssistantSlideShowChampionship") show.methodsListNewEntry.push_back(Op(o, type, "GetBestRanking"));
    // Filling the cards after every layout, as the editor binds the selector's init event.
    show.initEvents = show.methodsListNewEntry;
    // A track show laid out on its page opening selects the track it shows, with its categories,
    // so the category page that follows offers them even before an arrow was pressed.
    if (type == "KQAssistantSlideShowArcadeTT") show.initEvents.push_back(Op(o, type, "SetCurrentSelection"));
}

// A bar (this object) with the gauge and, unless the description says "number": false, its number
// below it.
void AddGauge(Engine::SceneObject& o, const json& c, const SceneNames& n) {
    // The bar's own rectangle is set up before the gauge is made below it, 200 by 12 units unless
    // a width is given. Gauge and number are both children of the bar, and callers find the gauge
    // again by searching the bar's children.
    auto& bar = o.AddComponent<Engine::RectTransform>();
    bar.SetSizeDelta({c.value("width", 200.0f), 12.0f});
    Engine::SceneObject& g = Child(n, o, "Gauge");
    auto& gauge = g.AddComponent<GaugeScale>();
    gauge.bInvert = c.value("invert", false);
    // The description may leave this at 0; AddCarSelection overwrites it with the player number, 1
    // or 2, before it comes here.
    gauge.vehicleToSelect = c.value("vehicle", 0);
    gauge.scaleSpeed = c.value("scaleSpeed", 0.5f);
    if (c.value("number", true)) gauge.txtInfo = Engine::Ref<CurrentText>(&TextOn(Child(n, o, "Number")));
}

// The car selection: its manager and race lists on this object, one chooser per player below it,
// each with the car's name and its rank among the choosable cars.
void AddCarSelection(Engine::SceneObject& o, const json& c, const SceneNames& n) {
    auto& manager = o.AddComponent<CarSelectionManager>();
    o.AddComponent<SelectVehicleList>();
    // Players count from 1 here, and the number goes into selectedPlayer, the object names and the
    // operation names alike. The manager has separate fields per player, so a third one would need
    // more than a higher limit.
    for (int p = 1; p <= 2; ++p) {
        Engine::SceneObject& grp = Child(n, o, "ChooserP" + std::to_string(p));
        auto& chooser = grp.AddComponent<CarSelectionAssistant>();
        chooser.selectedPlayer = p;
        chooser.VehicleName = Engine::Ref<CurrentText>(&TextOn(Child(n, grp, "VehicleName")));
        chooser.HowManyVehicleAvailable = Engine::Ref<CurrentText>(&TextOn(Child(n, grp, "VehicleCount")));
        (p == 1 ? manager.carSelectionAssistantP1 : manager.carSelectionAssistantP2) = Engine::Ref<CarSelectionAssistant>(&chooser);
        (p == 1 ? manager.grpP1 : manager.grpP2) = Engine::Ref<Engine::SceneObject>(&grp);
        // The chosen car's stat gauges, redrawn from the chooser's new-car event.
        for (const json& g : c.value("gauges", json::array())) {
            // The description's entry is read-only and shared by both players, so a copy is
            // changed. A "vehicle" given in the description is overwritten by the player number.
            json gauge = g;
            gauge["vehicle"] = p;
            // Gauge name and player together make the object's name: "Speed" becomes
            // "CarGaugeSpeedP1" for player 1 and "CarGaugeSpeedP2" for player 2.
            Engine::SceneObject& bar = Child(n, grp, "CarGauge" + g.value("name", std::string()) + "P" + std::to_string(p));
            AddGauge(bar, gauge, n);
            // AddGauge has just put the gauge below this bar, so the search finds it and needs no
            // null test. The call is aimed at the gauge's own object, not the bar, because that is
            // where the component sits.
            MethodsList redraw = Op(bar.GetComponentInChildren<GaugeScale>(true)->GetSceneObject(), "GaugeScale", "NewScaleUsingCarParams");
            // The statistic travels as the call's float argument, so one operation serves every
            // gauge of the list.
            redraw.floatValue = g.value("statistic", 0.0f);
            chooser.newVechicleEvent.push_back(std::move(redraw));
        }
        // Each player's arrows (player 2 also has his own keys).
        const std::string player = "BtnCarP" + std::to_string(p);
        // The arrows stand below the player's chooser but call the manager on the parent object,
        // which has an operation per player and direction.
        Child(n, grp, player + "Left").AddComponent<ButtonCustom>().OnClick = {Op(o, "CarSelectionManager", p == 1 ? "PlayerOneLeft" : "PlayerTwoLeft")};
        Child(n, grp, player + "Right").AddComponent<ButtonCustom>().OnClick = {Op(o, "CarSelectionManager", p == 1 ? "PlayerOneRight" : "PlayerTwoRight")};
    }
    // On a page of its own: the page's layout by player count, its start and back buttons by mode.
    const json page = c.value("page", json());
    // A selection without a page of its own ends here, with choosers and arrows but no page
    // assistant.
    if (!page.is_object()) return;
    CarSelectionPageAssistant::RegisterOperations();
    auto& assistant = o.AddComponent<CarSelectionPageAssistant>();
    assistant.pageIDToDisplayDependingGameMode = page.value("pages", std::vector<int>{15, 15, 16});
    // Takes the two groups the loop above stored in the manager, player 1 first, so it has to come
    // after that loop.
    assistant.objPlayerParamsList = {manager.grpP1, manager.grpP2};
    for (const json& name : page.value("returnButtons", json::array())) assistant.btnList.emplace_back(n.find(name));
    auto& out = o.AddComponent<CarPageAssistantOut>();
    // A copy of the finished list. It has to follow the loop that fills it, and buttons added to
    // one list later would not appear in the other.
    out.btnList = assistant.btnList;
}

// The garage's manager with its labels, its page assistant and its buy button below it.
void AddGarage(Engine::SceneObject& o, const json& c, const json& scene, const SceneNames& n) {
    auto& garage = o.AddComponent<GarageManager>();
    o.AddComponent<GarageManagerAssistant>();
    garage.garagePageID = c.value("garagePageID", 13);
    garage.customizationAvailable = c.value("customizationAvailable", false);
    const json texts = c.value("texts", json::object());
    const int list = texts.value("list", 0);
    // The garage's labels share one text table and differ only in their entry numbers. Entry
    // numbers that are not described keep the manager's defaults, but the table becomes 0 when
    // "list" is left out.
    garage.listTextBuy = garage.listTextOwn = garage.listTextNotEnoughCredits = garage.listTextAlredyBought = garage.listTextCustomize = list;
    garage.idTextBuy = texts.value("buy", garage.idTextBuy);
    garage.idTextOwn = texts.value("own", garage.idTextOwn);
    garage.idTextBuyNotEnoughCredits = texts.value("notEnough", garage.idTextBuyNotEnoughCredits);
    garage.idTextAlredyBought = texts.value("alreadyBought", garage.idTextAlredyBought);
    garage.idTextCustomize = texts.value("customize", garage.idTextCustomize);
    // The label for all categories is set only on request, table and entry together. Without the
    // key both stay as the manager has them, since a new table with an old entry number would
    // point at a different text.
    if (texts.contains("all")) {
        garage.listTextAllCategories = list;
        garage.idTextAllCategories = texts.value("all", garage.idTextAllCategories);
    }
    garage.VehicleName = Engine::Ref<CurrentText>(&TextOn(Child(n, o, "GarageVehicleName")));
    garage.HowManyVehicleAvailable = Engine::Ref<CurrentText>(&TextOn(Child(n, o, "GarageVehicleCount")));
    garage.selectedCategory = Engine::Ref<CurrentText>(&TextOn(Child(n, o, "GarageCategory")));
    // The amount is a child of the price group, so hiding the group hides the amount with it.
    Engine::SceneObject& price = Child(n, o, "GaragePrice");
    garage.grpPrice = Engine::Ref<Engine::SceneObject>(&price);
    garage.VehiclePrice = Engine::Ref<CurrentText>(&TextOn(Child(n, price, "GaragePriceAmount")));
    garage.objLock = Engine::Ref<Engine::SceneObject>(&Child(n, o, "GarageLock"));
    Engine::SceneObject& buy = Child(n, o, "GarageBuy");
    // The assistant sits on the buy button itself, which is why the purchase calls further down
    // are aimed at this object and not at the garage's.
    buy.AddComponent<GarageBuyButtonAssistant>();
    garage.txtOwn = Engine::Ref<CurrentText>(&TextOn(Child(n, buy, "GarageBuyLabel")));
    // The page's controls: browse, buy (or the feedback when it cannot), the customisation of an
    // owned car, a button per vehicle category and one for all of them.
    const auto button = [&n](Engine::SceneObject& parent, const std::string& name, MethodList onClick) -> ButtonCustom& {
        // The list is taken by value and moved in, so each button owns its calls.
        auto& b = Child(n, parent, name).AddComponent<ButtonCustom>();
        b.OnClick = std::move(onClick);
        return b;
    };
    // Both arrows use one operation and give the step as argument: -1 goes back a car, 1 goes
    // forward.
    for (const auto& [name, direction] : {std::pair<const char*, int>{"BtnGarageLeft", -1}, {"BtnGarageRight", 1}}) {
        MethodsList browse = Op(o, "GarageManager", "DisplayNewVehicle");
        browse.intValue = direction;
        button(o, name, {browse});
    }
    auto& buyButton = buy.AddComponent<ButtonCustom>();
    // Three lists with separate tasks: the conditions to check, the purchase, and the feedback
    // when the conditions are not met. Putting the purchase among the conditions would run it as
    // part of the check.
    buyButton.methodsList = {Op(buy, "GarageBuyButtonAssistant", "CheckIfConditions")};
    buyButton.OnClick = {Op(buy, "GarageBuyButtonAssistant", "BuyVehicle")};
    buyButton.OnClickWrong = {Op(buy, "GarageBuyButtonAssistant", "WrongResult")};
    // An owned car's customisation opens on a page of its own, whose opening prepares its tabs.
    if (n.find(c.value("customizationPage", json()))) {
        // This button exists only if the description names a customisation page that can be found;
        // a garage without one simply has no such button.
        MethodsList open = Op(buy, "GarageBuyButtonAssistant", "OpenVehicleCustomizationPage");
        open.intValue = c.value("customizationPageID", 19);
        button(o, "BtnGarageCustomize", {open});
    }
    Engine::SceneObject& categories = Child(n, o, "GarageCategories");
    // The number of buttons follows the scene's category data. Counting starts at -1, which stands
    // for all categories: three categories give four buttons, numbered -1, 0, 1 and 2.
    const int categoryCount = static_cast<int>(scene.value("data", json::object()).value("categories", json::array()).size());
    for (int k = -1; k < categoryCount; ++k) {
        const std::string name = k < 0 ? "BtnGarageAllCategories" : "BtnGarageCategory" + std::to_string(k);
        Engine::SceneObject& b = Child(n, categories, name);
        auto& label = b.AddComponent<GarageInitCategoryButton>();
        label.category = k;
        // The label's text is on the button object itself, not on a child, so the button, its
        // label and its category number are one object.
        label.currentText = Engine::Ref<CurrentText>(&TextOn(b));
        MethodsList choose = Op(o, "GarageManager", "DisplayNewVehicleCategoryWithChildID");
        // The button passes itself as the argument, so one operation serves the whole row and the
        // category does not have to be repeated in the call.
        choose.objValue = Engine::Ref<Engine::SceneObject>(&b);
        b.AddComponent<ButtonCustom>().OnClick = {choose};
    }
    garage.objScrollViewCategory = Engine::Ref<Engine::SceneObject>(&categories);
    // The turntable with its two sides, and where new cars are made before they roll on.
    Engine::SceneObject& turntable = Child(n, o, "GarageTurntable");
    // Two objects carry this component and are told apart by ID: 0 is the turntable, 3 the place
    // where cars are made. Only the turntable gets a direct reference in the manager.
    auto& pivot = turntable.AddComponent<GarageTagPivot>();
    pivot.ID = 0;
    Engine::SceneObject& back = Child(n, o, "GarageTurntableBack");
    // The sides are 6 units left and right of the middle, and the spawn point is 20 units below
    // it, so a new car is not created on the spot where another one is standing.
    back.GetTransform().SetLocalPosition({-6.0f, 0.0f, 0.0f});
    Engine::SceneObject& front = Child(n, o, "GarageTurntableFront");
    front.GetTransform().SetLocalPosition({6.0f, 0.0f, 0.0f});
    pivot.backPos = Engine::Ref<Engine::SceneObject>(&back);
    pivot.frontPos = Engine::Ref<Engine::SceneObject>(&front);
    Engine::SceneObject& spawn = Child(n, o, "GarageVehicleSpawn");
    spawn.GetTransform().SetLocalPosition({0.0f, -20.0f, 0.0f});
    spawn.AddComponent<GarageTagPivot>().ID = 3;
    garage.garageTagPivot = Engine::Ref<GarageTagPivot>(&pivot);
    garage.duration = c.value("duration", 0.3f);
    garage.instantiateNewVehicleEvent = {Op(o, "GarageManager", "InstantiateNewVehicle")};
    // Each new car's info redraws the page's stat gauges for it.
    for (const json& g : c.value("gauges", json::array())) {
        // The gauge is searched for at this moment, so the bar must already have been built when
        // the garage is. A bar that cannot be found, or one without a gauge yet, is passed over
        // and gets no redraw.
        Engine::SceneObject* bar = n.find(g.value("bar", json()));
        GaugeScale* gauge = bar ? bar->GetComponentInChildren<GaugeScale>(true) : nullptr;
        if (!gauge) continue;
        MethodsList redraw = Op(gauge->GetSceneObject(), "GaugeScale", "NewScaleUsingCarParams");
        redraw.floatValue = g.value("statistic", 0.0f);
        garage.newVechicleEvent.push_back(std::move(redraw));
    }
    Engine::SceneObject& info = Child(n, o, "GarageBuyInfo");
    garage.grpBuyInfo = Engine::Ref<Engine::SceneObject>(&info);
    garage.txtBuyInfo = Engine::Ref<CurrentText>(&TextOn(Child(n, info, "GarageBuyInfoText")));
    // Hidden only once its text exists; the panel starts closed and its references are already
    // valid.
    info.SetActive(false);
}

// The colour tab's swatch panel and the template of one swatch: a frame, then the tinted image
// whose button previews the colour.
void AddSwatchTemplate(Engine::SceneObject& page, Engine::SceneObject& panelObj, const SceneNames& n) {
    auto& panel = panelObj.AddComponent<ColorPanel>();
    // The pattern hangs below the page and not in the panel, so the panel's children do not
    // include it.
    Engine::SceneObject& model = Child(n, page, "ColorSlotTemplate");
    // The order matters for anything that takes the children by position: the frame is child 0,
    // the swatch child 1.
    Child(n, model, "Frame");
    Engine::SceneObject& swatch = Child(n, model, "Swatch");
    auto& slot = swatch.AddComponent<ColorSlot>();
    slot.Img = Engine::Ref<Engine::Image>(&swatch.AddComponent<Engine::Image>());
    // The call names the swatch that carries the button, so what a click does belongs to that one
    // slot.
    swatch.AddComponent<ButtonCustom>().OnClick = {Op(swatch, "ColorSlot", "ChangeColor")};
    // The pattern itself must not show, so it is switched off after it is complete. The panel
    // keeps the reference to the whole pattern, frame included.
    model.SetActive(false);
    panel.ColorSlotRef = Engine::Ref<Engine::SceneObject>(&model);
}

// The customisation page: its four tabs (levels, model, colour, livery) with their widgets by
// position, and one button per section name under the category group.
void AddCustomizationPage(Engine::SceneObject& o, const json& c, const json& scene, const SceneNames& n) {
    // Its page's list prepares the tabs at boot, while the page is still hidden.
    CustomizationManager::RegisterOperations();
    auto& page = o.AddComponent<CustomizationManager>();
    page.KQInputKeyBack = c.value("KQInputKeyBack", page.KQInputKeyBack);
    const json texts = c.value("texts", json::object());
    // Both words come from one table, 0 if none is given, while their entry numbers keep the
    // page's defaults.
    page.priceTextList = page.maxTextList = texts.value("list", 0);
    page.priceTextID = texts.value("price", page.priceTextID);
    page.maxTextID = texts.value("max", page.maxTextID);
    // The rows are in tab order and the places within a row are the indexes into objList, so a
    // name can be changed but a place cannot. The "-" entries hold index 1 open: they become real
    // objects such as "TabModel-", which keeps "Preview" at index 2.
    const std::vector<std::vector<const char*>> widgets = {
        {"Title", "Percent", "Price", "Level", "Bar", "Buy", "MaxLevel", "BuyButton", "Done"},
        {"Title", "-", "Preview", "Locked", "Price", "BuyButton", "Counter"},
        {"Panel", "Title", "Price", "Locked"},
        {"Title", "-", "Preview", "Locked", "Price", "BuyButton", "Counter"}};
    const char* tabs[] = {"TabValue", "TabModel", "TabColor", "TabLivery"};
    for (std::size_t t = 0; t < widgets.size(); ++t) {
        Engine::SceneObject& grp = Child(n, o, tabs[t]);
        grp.AddComponent<Engine::CanvasGroup>();
        CustomizationManager::TabParams tab{tabs[t], Engine::Ref<Engine::SceneObject>(&grp), {}};
        for (const char* w : widgets[t]) {
            // Tab and widget name together keep the names apart: "Price" is "TabValuePrice" in one
            // tab and "TabLiveryPrice" in another. Each widget is given a text, also those used as
            // a bar, panel or button.
            Engine::SceneObject& widget = Child(n, grp, std::string(tabs[t]) + w);
            TextOn(widget);
            tab.objList.emplace_back(&widget);
        }
        // Index 4 of the first row is "Bar". It starts at width 0 inside a group 200 wide, so the
        // bar is empty at first and half full would be 100.
        if (t == 0) {
            // The level bar's parent gives the full width.
            Engine::SceneObject& bar = *tab.objList[4].Get();
            bar.AddComponent<Engine::RectTransform>().SetSizeDelta({0.0f, 10.0f});
            grp.AddComponent<Engine::RectTransform>().SetSizeDelta({200.0f, 10.0f});
        }
        // Index 0 of the colour row is "Panel", the object the swatches belong to.
        if (t == CustomizationManager::ColorTab) AddSwatchTemplate(o, *tab.objList[0].Get(), n);
        // The buy buttons: the coins checked first, the price refused otherwise; a purchase is
        // saved at once (with the coins it cost), as the garage's own purchase is.
        static const char* const buyOps[] = {"BuyValueItem", "BuyModelItem", "BuyColorItem", "BuyLiveryItem"};
        // The place of the buy button differs per tab: index 7 in the levels row, index 5 in the
        // model and livery rows. The colour row lists none, so an extra child is made, and it
        // stays outside objList.
        Engine::SceneObject* buyObj = t == CustomizationManager::ColorTab ? &Child(n, grp, "TabColorBuy")
                                      : t == 0                            ? tab.objList[7].Get()
                                                                          : tab.objList[5].Get();
        auto& buy = buyObj->AddComponent<ButtonCustom>();
        MethodsList coins = Op(o, "CustomizationManager", "CheckCoins");
        // The check learns from this number which tab's price to look at, so tabs, widgets and
        // buyOps have to keep the same order. In OnClick the purchase comes before the save,
        // otherwise the save would miss it.
        coins.intValue = static_cast<int>(t);
        buy.methodsList = {coins};
        buy.OnClick = {Op(o, "CustomizationManager", buyOps[t]), Op(o, "CustomizationManager", "AutoSave")};
        page.TabsList.push_back(std::move(tab));
    }
    // Each section's button opens its tab: the kind comes from the vehicles' sections of that name.
    std::map<std::string, std::string> kinds;
    // emplace keeps the first entry for a name: if two vehicles both have a section "Paint" with
    // different kinds, the kind of the first vehicle decides which tab the button opens.
    for (const json& v : scene.value("data", json::object()).value("vehicles", json::array()))
        for (const json& section : v.value("customization", json::array()))
            kinds.emplace(section.value("name", ""), section.value("kind", ""));
    const auto sectionButton = [&](const std::string& name, Engine::SceneObject& b) {
        // A name that no vehicle has counts as "value". That text matches none of the three tests
        // below, just as the kind "levels" does not, so both open the value tab.
        const std::string kind = kinds.count(name) ? kinds[name] : std::string("value");
        MethodsList open = Op(o, "CustomizationManager", kind == "colour" ? "DisplayAColor" : kind == "livery" ? "DisplayALivery"
                                                                     : kind == "model"    ? "DisplayAModel"
                                                                                          : "DisplayAValue");
        // The section is passed by name, the same text AddSections stored in the vehicle's section
        // list, so one button works for whichever vehicle has a section of that name.
        open.stringValue = name;
        b.AddComponent<ButtonCustom>().OnClick = {open};
    };
    Engine::SceneObject& group = Child(n, o, "CustomCategories");
    page.grpCategory = Engine::Ref<Engine::SceneObject>(&group);
    // Headings and buttons are created in the order they are meant to follow each other in the
    // group: the performance heading, the level buttons, the kit heading, the kit buttons.
    page.txtPerformance = Engine::Ref<Engine::SceneObject>(&Child(n, group, "CustomPerformance"));
    const std::vector<std::string> levels = c.value("levels", std::vector<std::string>{});
    for (const std::string& name : levels) {
        Engine::SceneObject& b = Child(n, group, "Btn" + name);
        sectionButton(name, b);
        // Levels and kit go into the same list, levels first. With two levels and three kit names,
        // the kit buttons are entries 2 to 4.
        page.CategoryButtonList.push_back({name, Engine::Ref<Engine::SceneObject>(&b)});
    }
    page.txtKit = Engine::Ref<Engine::SceneObject>(&Child(n, group, "CustomKit"));
    for (const std::string& name : c.value("kit", std::vector<std::string>{})) {
        Engine::SceneObject& b = Child(n, group, "Btn" + name);
        sectionButton(name, b);
        page.CategoryButtonList.push_back({name, Engine::Ref<Engine::SceneObject>(&b)});
    }
}

// The menu's event system: the UI event system with its navigation axes, reached through the
// framework's holder.
void AddEventSystem(Engine::SceneObject& o) {
    auto& events = o.AddComponent<Engine::EventSystem>();
    auto& axes = o.AddComponent<Engine::NavigationAxes>();
    auto& holder = o.AddComponent<KQ_EventSystem>();
    // The holder only refers to the two components beside it and does not own them, so they are
    // added before it can be filled.
    holder.eventSystem = Engine::Ref<Engine::EventSystem>(&events);
    holder.standaloneInputModule = Engine::Ref<Engine::NavigationAxes>(&axes);
}

// The remapping page: its entries below `content`, the player and device tabs (their objects also
// the references of the page's navigation), and its feedback and connected-pad texts.
void AddRemapperPage(Engine::SceneObject& o, const json& c, const SceneNames& n) {
    // The page's tabs and buttons call these by name.
    using R = Engine::MethodRegistry;
    R::Register("InitPage", &InputRemapperUI::InitPage);
    R::Register("SelectPlayer", &InputRemapperUI::SelectPlayer);
    R::Register("SelectKeyboardGamepadMobileOther", &InputRemapperUI::SelectKeyboardGamepadMobileOther);
    R::Register("ResetInput", &InputRemapperUI::ResetInput);
    R::Register("ExitInputsMenu", &InputRemapperUI::ExitInputsMenu);
    R::Register("IsRemapperEnabled", &InputRemapperUI::IsRemapperEnabled);
    auto& page = o.AddComponent<InputRemapperUI>();
    // A key that is not in the description leads to an empty reference, not to an error.
    const auto find = [&](const char* key) { return Engine::Ref<Engine::SceneObject>(n.find(c.value(key, json()))); };
    page.objContent = find("content");
    // Tested first so that a description without a feedback text leaves the page's own reference
    // alone; "content" is assigned either way.
    if (c.contains("feedback")) page.objTxtFeedback = find("feedback");
    // The text component is read from the object right now, so it has to be there before this page
    // is built; otherwise the reference stays empty.
    if (Engine::SceneObject* pad = n.find(c.value("connectedPad", json()))) page.connectedGamepad = Engine::Ref<CurrentText>(pad->GetComponent<CurrentText>());
    // A tab name that is not found still adds an empty reference, so the tabs after it keep their
    // index, which is also their player or device.
    for (const json& name : c.value("playerTabs", json::array())) page.objStrokesPlayer.emplace_back(n.find(name));
    for (const json& name : c.value("deviceTabs", json::array())) page.objStrokesDeviceType.emplace_back(n.find(name));
    // Ten places are made at once because the tabs are written by index: devices go to 6 and 7,
    // players to 8 and 9, and places 0 to 5 stay empty here. At most two tabs of each sort are
    // copied; with one, the second place stays empty.
    page.refPosList.resize(10);
    for (std::size_t i = 0; i < 2 && i < page.objStrokesDeviceType.size(); ++i) page.refPosList[6 + i] = page.objStrokesDeviceType[i];
    for (std::size_t i = 0; i < 2 && i < page.objStrokesPlayer.size(); ++i) page.refPosList[8 + i] = page.objStrokesPlayer[i];
}

// One entry of the remapping page: a button whose click asks for the remap, an icon and the label
// that shows the binding.
void AddRemapEntry(Engine::SceneObject& o, const json& c, const SceneNames& n) {
    auto& info = o.AddComponent<btnRempInfo>();
    // Device, kind and slot are stored as plain numbers and are not checked for range here. An
    // entry without them gets 0 for all three, so two such entries would stand for the same
    // binding.
    info.whichDevice = c.value("device", 0);
    info.whichType = c.value("kind", 0);
    info.whichInput = c.value("slot", 0);
    info.b_MustBeButton = c.value("mustBeButton", false);
    info.b_AllowRemap = c.value("allowRemap", true);
    // The icon is made before the label, which fixes their order as children. Both names begin
    // with the entry's own: "Jump" gets "JumpIcon" and "JumpLabel".
    Child(n, o, o.Name() + "Icon");
    TextOn(Child(n, o, o.Name() + "Label"));
    // The listener keeps its own copy of this reference and tests it on each click, because it
    // runs long after this function has returned and the local variable is gone.
    Engine::Ref<btnRempInfo> self(&info);
    o.AddComponent<Engine::Button>().OnClick().AddListener([self] {
        if (self) self->remapButton();
    });
}

// Two numbers are enough, with z then 0: [0.5, 1] gives (0.5, 1, 0). Anything that is not an array
// or has fewer than two elements gives the fallback, while elements beyond the third are ignored.
// Elements that are not numbers throw.
Engine::Vector3 Vec3(const json& v, Engine::Vector3 fallback) {
    if (!v.is_array() || v.size() < 2) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
}

// The menu's small animations: rotating background pieces, a title's underline, a sliding strip,
// a widget gliding between two anchors, and the page sequences that chain such events.
bool AddAnimation(const std::string& type, Engine::SceneObject& o, const json& c, const SceneNames& n) {
    const auto find = [&](const char* key) { return Engine::Ref<Engine::SceneObject>(n.find(c.value(key, json()))); };
    if (type == "BackAnim") {
        o.AddComponent<BackAnim>().speed = c.value("speed", 0.0f);
    } else if (type == "DisText") {
        // Its page's list calls it while the page is still hidden at boot.
        Engine::MethodRegistry::Register("BInitTitleScale", &DisText::BInitTitleScale);
        // Operations are registered under the bare method name, and StripFx below registers its
        // own NewScale under the same text, so the type name in a method list matters for telling
        // them apart.
        Engine::MethodRegistry::Register("NewScale", &DisText::NewScale);
        auto& title = o.AddComponent<DisText>();
        title.scaleSpeed = c.value("scaleSpeed", title.scaleSpeed);
        title.delay = c.value("delay", title.delay);
        title.rectGrp = find("rect");
        title.rightLine = find("line");
        title.disableLeftLineAtTheEnd = c.value("disableLineAtTheEnd", false);
        // The size is read at once, as the width the animation starts from, so the rectangle must
        // already have its final size when the title is built. Without a rectangle the component
        // keeps its own default.
        if (Engine::SceneObject* rect = title.rectGrp.Get())
            if (auto* r = rect->GetComponent<Engine::RectTransform>()) title.initSizeDelta = r->SizeDelta();
    } else if (type == "StripFx") {
        Engine::MethodRegistry::Register("NewScale", &StripFx::NewScale);
        auto& strip = o.AddComponent<StripFx>();
        strip.scaleSpeed = c.value("scaleSpeed", strip.scaleSpeed);
        strip.delay = c.value("delay", strip.delay);
        strip.rect = find("rect");
        // A pivot that is missing or malformed keeps the component's own value, as the speed and
        // delay do.
        strip.refRectPivot = Vec3(c.value("from", json()), strip.refRectPivot);
        strip.targetRectPivot = Vec3(c.value("to", json()), strip.targetRectPivot);
    } else if (type == "UITranslation") {
        auto& glide = o.AddComponent<UITranslation>();
        glide.rect = find("rect");
        glide.posStart = find("start");
        glide.posEnd = find("end");
        glide.bLoop = c.value("loop", glide.bLoop);
        glide.loopDuration = c.value("duration", glide.loopDuration);
        glide.bAutoStart = c.value("autoStart", glide.bAutoStart);
    } else if (type == "TransitionManager") {
        // The scene's numbered transitions: each a pair of method lists, the halves of a wipe.
        auto& transitions = o.AddComponent<TransitionManager>();
        transitions.objCanvasTransition = find("overlay");
        const auto list = [&](const json& entries) {
            MethodList out;
            for (const json& e : entries) {
                MethodsList m = Op(*n.find(e.value("obj", json())), e.value("type", ""), "");
                // Op takes its operation as a C string, while the description yields a
                // std::string; the name is therefore filled in afterwards.
                m.methodInfoName = e.value("op", "");
                out.push_back(std::move(m));
            }
            return out;
        };
        // The transitions are referred to by number, so their order in the description is their
        // identity: a new one belongs at the end. A missing half becomes an empty list.
        for (const json& t : c.value("transitions", json::array()))
            transitions.listMultiMethods.push_back({t.value("name", ""), 0, list(t.value("part1", json::array())), list(t.value("part2", json::array())), {}, true});
    } else if (type == "TransitionAssistantHorizontal") {
        TransitionAssistantHorizontal::RegisterOperations();
        o.AddComponent<TransitionAssistantHorizontal>().objTransition_01 = find("overlay");
    } else if (type == "PageSequences") {
        auto& sequences = o.AddComponent<PageSequences>();
        for (const json& seq : c.value("sequences", json::array())) {
            // Each sequence is an array of events, and both orders are kept, that of the sequences
            // and that of the events within one. An event may carry a whole number and a float,
            // each 0 if left out.
            PageSequences::SeqParam param;
            for (const json& e : seq) {
                MethodsList m = Op(*n.find(e.value("obj", json())), e.value("type", ""), "");
                m.methodInfoName = e.value("op", "");
                m.intValue = e.value("int", 0);
                m.floatValue = e.value("float", 0.0f);
                param.eventsSeq.push_back(std::move(m));
            }
            sequences.seqParamList.push_back(std::move(param));
        }
    } else {
        // No branch matched and nothing was added, which lets the caller go on with its own types.
        return false;
    }
    return true;
}

} // namespace

// Returns true once the type has been handled and false, with the object unchanged, when it is
// unknown, so a caller can offer the entry elsewhere.
bool AddSelectionComponent(const std::string& type, Engine::SceneObject& o, const json& c, const json& scene,
                           const SceneNames& names) {
    // The types are compared one after the other and the first match wins. The AddAnimation test
    // in the middle of the chain does its work as part of the condition, so a type listed after it
    // is only reached if AddAnimation declines that name.
    if (type == "VehicleTemplates") AddVehicleTemplates(o, scene, names);
    else if (type == "VehicleCustomization") AddVehicleCustomization(o, c, names);
    else if (type == "SlideShow") AddSlideShow(o, c, names);
    else if (type == "GaugeScale") AddGauge(o, c, names);
    else if (type == "CarSelection") AddCarSelection(o, c, names);
    else if (type == "GoToCategoryOrGoToCarSelection") o.AddComponent<GoToCategoryOrGoToCarSelection>();
    else if (type == "YouDontHaveCarBlinkingText") o.AddComponent<YouDontHaveCarBlinkingText>();
    else if (AddAnimation(type, o, c, names)) return true;
    else if (type == "EventSystem") AddEventSystem(o);
    else if (type == "MouseManager") o.AddComponent<MouseManager>();
    else if (type == "buttonValidation") o.AddComponent<buttonValidation>().validationButtonID = c.value("validationButtonID", 1);
    else if (type == "InputRemapper") o.AddComponent<InputRemapper>();
    else if (type == "InputRemapperUI") AddRemapperPage(o, c, names);
    else if (type == "btnRempInfo") AddRemapEntry(o, c, names);
    else if (type == "GarageManager") AddGarage(o, c, scene, names);
    // The garage's opening and closing operations, on a button of a page that is shown.
    else if (type == "GarageManagerAssistant") o.AddComponent<GarageManagerAssistant>();
    else if (type == "CustomizationManager") AddCustomizationPage(o, c, scene, names);
    else if (type == "UpDown") o.AddComponent<UpDown>();
    else if (type == "GarageParams") o.AddComponent<GarageParams>();
    else return false;
    return true;
}

} // namespace Arcade
