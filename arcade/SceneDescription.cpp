/*
 * Turns a JSON scene description into objects and components. BuildSceneFromText makes several
 * passes with one Builder: it creates every object, sets parents, places and layers, adds the
 * components, runs the queued fillings, finishes the paths and last switches inactive objects off.
 * A component type is looked up in the table here first, then in the selection, track, world,
 * result, vehicle and race-flow tables. Builder keeps the objects by name and the first name that
 * was not found; that error is reported once the passes are done.
 */
#include "arcade/SceneDescription.h"
#include "arcade/SelectionScene.h"
#include "arcade/TrackSceneKinds.h"
#include "arcade/WorldSceneKinds.h"

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "arcade/CustomizationLinks.h"
#include "arcade/ResultSceneKinds.h"
#include "arcade/SceneKinds.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/Customization.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/menus/pages/BackButton.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/SplashScreen.h"
#include "arcade/race/flow/LoadScene.h"
#include "arcade/race/flow/SceneFlow.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "engine/core/Scene.h"
#include "arcade/race/track/Path.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Arcade {

using nlohmann::json;

namespace {

// The state of one build. The callbacks given to the other tables hold this same instance by
// reference, so it has to outlive the queued fillings.
struct Builder {
    Engine::World& world;
    Engine::Scene* scene = nullptr;
    // Filled completely before any parent, list or component is read, which is what lets those
    // refer to objects described further down.
    std::map<std::string, Engine::SceneObject*> objects;
    // Stays empty while no named lookup has failed, and is read once, at the end of the build.
    std::string error;

    // Null or any other value that is not a string means "no object" and gives nullptr silently,
    // which optional keys rely on. A string that names nothing gives nullptr too but notes the
    // error, so the build goes on and fails at the end.
    Engine::SceneObject* Find(const json& name) {
        if (!name.is_string()) return nullptr;
        auto it = objects.find(name.get<std::string>());
        if (it == objects.end()) {
            // Only the first miss is kept; later ones do not overwrite the message.
            if (error.empty()) error = "no object named " + name.get<std::string>();
            return nullptr;
        }
        return it->second;
    }

    // Makes one call for each entry, in order, and an empty list from anything that is not an
    // array. Keys left out become 0 or empty text, so {"obj": "Menu", "type": "T", "op": "Open"}
    // has an intValue of 0. An entry has to be a JSON object, as value() throws on other types.
    MethodList List(const json& entries) {
        MethodList list;
        if (!entries.is_array()) return list;
        for (const json& e : entries) {
            MethodsList m;
            // An entry whose object is not found is still added, with an empty reference, so the
            // calls after it keep their positions.
            m.obj = Engine::Ref<Engine::SceneObject>(Find(e.value("obj", json())));
            m.scriptRef = e.value("type", "");
            m.methodInfoName = e.value("op", "");
            m.intValue = e.value("int", 0);
            m.floatValue = e.value("float", 0.0f);
            m.stringValue = e.value("string", "");
            // The entry is const, and reading a missing key of a const json with [] is undefined,
            // so contains has to come first.
            if (e.contains("objValue")) m.objValue = Engine::Ref<Engine::SceneObject>(Find(e["objValue"]));
            list.push_back(std::move(m));
        }
        return list;
    }

    // A back sequence's sound plays at half volume unless its step says otherwise.
    std::vector<PageSequence> Sequences(const json& seqs, float defaultVolume = 0.0f) {
        std::vector<PageSequence> out;
        if (!seqs.is_array()) return out;
        for (const json& s : seqs) {
            PageSequence seq;
            seq._SeqName = s.value("name", "");
            for (const json& st : s.value("steps", json::array())) {
                PageStep step;
                step._whichOperation = st.value("op", 0);
                step._Value = st.value("value", 0);
                step._Value2 = st.value("value2", 0);
                step.b_EnableFade = st.value("fade", false);
                step._FadeValue = st.value("fadeDuration", 0.35f);
                // PageIn leaves defaultVolume at 0 and PageOut passes 0.5: a step with "volume"
                // 0.2 gets 0.2 in both, one without it gets 0 or 0.5.
                step._Volume = st.value("volume", defaultVolume);
                step.isTransitionAvailable = st.value("transition", true);
                step.b_InteractableState = st.value("interactable", false);
                // A step without "obj" keeps its empty reference; the test also guards the const
                // [] lookup.
                if (st.contains("obj")) step._Obj = Engine::Ref<Engine::SceneObject>(Find(st["obj"]));
                step._MyEvent = List(st.value("event", json::array()));
                seq._NewEntry.push_back(std::move(step));
            }
            out.push_back(std::move(seq));
        }
        return out;
    }
};

// Appends to the lists in d and clears none of them, so it expects a DataRef that has just been
// added. The order within each list matters, because FillResultData later finds its tracks,
// championships and difficulties by index.
void FillData(DataRef& d, const json& data) {
    for (const json& t : data.value("tracks", json::array())) {
        TracksData::trackParams track;
        track.sceneName = t.value("scene", "");
        track.selectedListMultiLanguage = t.value("nameList", 0);
        track.NameIDMultiLanguage = t.value("nameEntry", 0);
        track.isUnlockedArcade = t.value("unlockedArcade", true);
        track.isUnlockedTimeTrial = t.value("unlockedTimeTrial", true);
        track.fullScreenSprite = t.value("picture", "");
        for (const json& e : t.value("leaderboard", json::array()))
            track.listLeadeboardEntries.push_back({e.value("name", ""), e.value("time", 0)});
        d.tracksData.listTrackParams.push_back(std::move(track));
    }
    for (const json& c : data.value("categories", json::array())) {
        VehicleGlobalData::VehicleCategoryParams cat;
        // A category is a bare string and not an object, and get throws if it is anything else.
        cat.Name = c.get<std::string>();
        d.vehicleGlobalData.VehicleCategoryParamsList.push_back(cat);
    }
    for (const json& v : data.value("vehicles", json::array())) {
        VehicleGlobalData::CarParameters car;
        car.name = v.value("name", car.name);
        car.cost = v.value("cost", car.cost);
        // Cars are locked unless the data unlocks them, the opposite of tracks and championships,
        // which are open when the key is missing.
        car.isUnlocked = v.value("unlocked", false);
        car.vehicleCategory = v.value("category", 0);
        car.Prefab = v.value("prefab", "");
        d.vehicleGlobalData.carParametersList.push_back(car);
    }
    for (const json& n : data.value("aiNames", json::array()))
        d.vehicleGlobalData.aiNamesList.push_back({"", n.value("list", 0), n.value("entry", 0)});
    d.vehicleGlobalData.aiNameRandom = data.value("aiNameRandom", true);
    d.vehicleGlobalData.gameModeThatWaitVehicleRefInitList = data.value("modesWaitingForVehicles", std::vector<int>{});
    for (const json& c : data.value("championships", json::array())) {
        ChampionshipModeData::_Championship champ;
        champ.Unlock = c.value("unlocked", true);
        if (c.contains("name")) {
            // Writes into the first element of listTexts, which has to exist from construction, as
            // nothing here adds one. Without "name" it keeps its initial numbers.
            champ.listTexts[0].listID = c["name"].value("list", 0);
            champ.listTexts[0].EntryID = c["name"].value("entry", 0);
        }
        for (const json& race : c.value("races", json::array())) {
            ChampionshipModeData::TrackParams p;
            // A race is just a number, as in "races": [2, 0, 1]. Its coins keep their default
            // until FillResultData sets winCoinsTrack by the race's position in this list.
            p.TrackID = race.get<int>();
            champ.listTrackParams.push_back(p);
        }
        d.championshipModeData.listOfChampionship.push_back(std::move(champ));
    }
    d.mainMenuBuildInSceneID.selectedPlatform = data.value("platform", 0);
    FillSelectionData(d, data);
    for (const json& level : data.value("difficulties", json::array())) {
        DifficultyManagerData::DiffifultyParams params;
        // Values left out fall back to what a new DiffifultyParams holds, so a level needs to
        // state only what it changes.
        params.name = level.value("name", params.name);
        params.globalSpeedOffset = level.value("globalSpeedOffset", params.globalSpeedOffset);
        params.forceAppliedOffset = level.value("forceAppliedOffset", params.forceAppliedOffset);
        params.chaseSpeedOffset = level.value("chaseSpeedOffset", params.chaseSpeedOffset);
        params.chaseForceAppliedOffset = level.value("chaseForceAppliedOffset", params.chaseForceAppliedOffset);
        // Adds one AICarParams for each entry, in order, even for an empty object, which then has
        // the default settings.
        for (const json& ai : level.value("ai", json::array())) {
            DifficultyManagerData::AICarParams car;
            car.chooseBestAltPath = ai.value("chooseBestAltPath", car.chooseBestAltPath);
            params.aICarParams.push_back(car);
        }
        d.difficultyManagerData.difficultyParamsList.push_back(std::move(params));
    }
    // Has to follow the lists above: it changes tracks, championships and difficulties by index
    // and adds AI names only while that list is still empty.
    FillResultData(d, data);
}

// The outer index is the "list" number used elsewhere in the description and the next one is the
// "entry" number, so texts[1][3] holds the strings of entry 3 in list 1. Each entry has to be an
// array of strings, or get throws.
globalTextDatas Texts(const json& texts) {
    globalTextDatas g;
    for (const json& table : texts) {
        TextDatas d;
        for (const json& entry : table) d.TextsList.push_back({entry.get<std::vector<std::string>>()});
        g.textDatasList.push_back(std::move(d));
    }
    return g;
}

using AddFn = std::function<void(Builder&, Engine::SceneObject&, const json&, const json& scene)>;

// Built on the first call and then kept. These kinds come before those of all the other tables.
// They run at once, in description order, so they may refer to any object but cannot count on a
// component that is described later. The last argument is the whole scene, which DataRef and
// LanguageManager need because their data and texts stand outside their own entries.
const std::map<std::string, AddFn>& Kinds() {
    static const std::map<std::string, AddFn> kinds = {
        {"AllScenes", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<AllScenes>(); }},
        {"SaveManager", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<SaveManager>().WhichDataType = c.value("WhichDataType", 0);
         }},
        {"DataRef", [](Builder&, Engine::SceneObject& o, const json&, const json& s) {
             FillData(o.AddComponent<DataRef>(), s.value("data", json::object()));
         }},
        {"LanguageManager", [](Builder&, Engine::SceneObject& o, const json&, const json& s) {
             auto& language = o.AddComponent<LanguageManager>();
             // The assignment replaces the whole table, so the result texts have to be added after
             // it; the other order would lose them.
             language._GlobalTextDatas = Texts(s.value("texts", json::array()));
             AddResultTexts(language._GlobalTextDatas, s);
         }},
        {"InfoRememberMainMenuSelection", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             auto& remember = o.AddComponent<InfoRememberMainMenuSelection>();
             remember.ownSelection.HowManyPlayer = c.value("HowManyPlayer", 1);
             remember.ownSelection.currentGameMode = c.value("currentGameMode", 0);
             // Points at a member of the same component, so the pointer is good for as long as the
             // component is, and the selection can be read right after the build.
             remember.playerMainMenuSelection = &remember.ownSelection;
         }},
        {"GameModeGlobal", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<GameModeGlobal>().lastSelectedMenuPage = c.value("lastSelectedMenuPage", 0);
         }},
        {"GameModeArcade", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<GameModeArcade>(); }},
        {"GameModeTimeTrial", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<GameModeTimeTrial>(); }},
        {"GameModeChampionship", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<GameModeChampionship>(); }},
        {"InfoPlayerKQ", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             auto& gate = o.AddComponent<InfoPlayerKQ>();
             gate.b_IsPageCustomPartInProcess = c.value("pageCustomPartInProcess", true);
             // Starts the list with one default entry, so index 0 exists before anything else adds
             // to it.
             gate.listCheckStates.push_back({});
         }},
        {"InfoCoins", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<InfoCoins>().currentPlayerCoins = c.value("currentPlayerCoins", 1000);
         }},
        {"SplashScreen", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& splash = o.AddComponent<SplashScreen>();
             // With the key absent, value gives null and Find turns that into an empty reference
             // without an error. The same pattern marks optional objects throughout this table; a
             // name that is given but wrong still fails the build.
             splash.cloudSprite = Engine::Ref<Engine::SceneObject>(b.Find(c.value("cloud", json())));
             splash.slashScreenDuration = c.value("duration", 3.0f);
             splash.mainMenuSceneInBuildID = c.value("mainMenuSceneInBuildID", 1);
             splash.txtLoadingProgression = Engine::Ref<Engine::SceneObject>(b.Find(c.value("progress", json())));
         }},
 {"CanvasLoadingManager", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& loading = o.AddComponent<CanvasLoadingManager>();
             loading.objCanvasLoading = Engine::Ref<Engine::SceneObject>(b.Find(c.value("canvas", json())));
             loading.txtLoadingProgression = Engine::Ref<Engine::SceneObject>(b.Find(c.value("progress", json())));
         }},
        {"InfoVehicle", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<InfoVehicle>().currentVehicleDisplayedInTheGarage = c.value("currentVehicleDisplayedInTheGarage", 0);
         }},
        {"LoadScene", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& loader = o.AddComponent<LoadScene>();
             // "lists" is an array of method lists: [[a, b], [c]] gives multiMethodList two
             // elements, with two calls and one call.
             for (const json& list : c.value("lists", json::array())) loader.multiMethodList.push_back({b.List(list)});
             loader.initAutomaticallyNewScene = c.value("initAutomaticallyNewScene", true);
         }},
        {"LoadSceneAssistant", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<LoadSceneAssistant>(); }},
        {"InfoVehicleCustomization", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<InfoVehicleCustomization>().AutoInit = c.value("AutoInit", false);
         }},
        {"GameModeCSAssistant", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& page = o.AddComponent<GameModeCSAssistant>();
             page.trackFullSprite = Engine::Ref<Engine::SceneObject>(b.Find(c.value("picture", json())));
             page.grpTxt = Engine::Ref<Engine::SceneObject>(b.Find(c.value("group", json())));
             page.prefabTrackTxt = Engine::Ref<Engine::SceneObject>(b.Find(c.value("line", json())));
             page.txtChampionshipName = Engine::Ref<Engine::SceneObject>(b.Find(c.value("name", json())));
         }},
        {"PauseManager", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& pause = o.AddComponent<PauseManager>();
             pause.isPauseModeEnable = c.value("isPauseModeEnable", false);
             // An entry is its name alone, or an object with its name and its two lists.
             for (const json& e : c.value("entries", json::array())) {
                 // A bare name gets two empty lists, and an entry that is neither text nor an
                 // object is passed over.
                 if (e.is_string()) pause.listOfPause.push_back({e.get<std::string>(), {}, {}});
                 else if (e.is_object())
                     pause.listOfPause.push_back({e.value("name", ""), b.List(e.value("pause", json::array())),
                                                  b.List(e.value("unpause", json::array()))});
             }
         }},
        {"DisplayPauseMenu", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             auto& menu = o.AddComponent<DisplayPauseMenu>();
             menu.escapeButtonID = c.value("escapeButtonID", 0);
             menu.pauseButtonID = c.value("pauseButtonID", 2);
             menu.pagesThatAllowsPause = c.value("pages", std::vector<int>{});
             menu.b_EnablePauseModule = c.value("enabled", true);
         }},
        {"PagePauseAssistant", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<PagePauseAssistant>(); }},
        {"BackButtonManager", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& back = o.AddComponent<BackButtonManager>();
             back.backButtonID = c.value("backButtonID", 0);
             back.methodsList = b.List(c.value("conditions", json::array()));
         }},
        {"BackButtonManagerAssistant", [](Builder&, Engine::SceneObject& o, const json&, const json&) {
             o.AddComponent<BackButtonManagerAssistant>();
         }},
        {"LayersRef", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             auto& layers = o.AddComponent<LayersRef>();
             for (const json& l : c.value("layers", json::array()))
                 layers.layersListData.listLayerInfo.push_back({l.value("name", ""), l.value("layerID", 0)});
         }},
        {"ButtonNavigation", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             auto& nav = o.AddComponent<ButtonNavigation>();
             nav.clicSoundID = c.value("clicSoundID", 0);
             nav.onClicSoundIDAllowed = c.value("onClicSoundIDAllowed", 1);
             nav.onClicSoundIDWrong = c.value("onClicSoundIDWrong", 4);
         }},
        {"Button", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<Engine::Button>(); }},
        {"PreventGamepadNoSelection", [](Builder&, Engine::SceneObject& o, const json&, const json&) {
             o.AddComponent<PreventGamepadNoSelection>();
         }},
        {"CanvasLoading", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<CanvasLoading>(); }},
        {"CanvasAutoSave", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<CanvasAutoSave>(); }},
        {"ObjectsDependingPlatform", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& platform = o.AddComponent<ObjectsDependingPlatform>();
             for (const json& e : c.value("objects", json::array()))
                 platform.listDesktopMobileObjects.push_back(
                     {Engine::Ref<Engine::SceneObject>(b.Find(e.value("obj", json()))), e.value("desktop", false), e.value("mobile", false)});
         }},
        {"Image", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<Engine::Image>(); }},
        {"MonetizationManager", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<MonetizationManager>(); }},
        {"MonetizationAssitant", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<MonetizationAssitant>(); }},
        {"LoadSavePlayerProgession", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& p = o.AddComponent<LoadSavePlayerProgession>();
             p.currentSelectedSlot = c.value("currentSelectedSlot", 0);
             p.methodsListSave = b.List(c.value("save", json::array()));
             p.methodsListLoad = b.List(c.value("load", json::array()));
         }},
        {"LoadSavePlayerProgessionAssistant", [](Builder&, Engine::SceneObject& o, const json&, const json&) {
             o.AddComponent<LoadSavePlayerProgessionAssistant>();
         }},
        {"IntroInfoAssistant", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<IntroInfoAssistant>().bDisplayDebugLog = c.value("bDisplayDebugLog", false);
         }},
        {"IntroInfo", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<IntroInfo>().methodsListLoad = b.List(c.value("load", json::array()));
         }},
        {"SceneInitManager", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& init = o.AddComponent<SceneInitManager>();
             init.b_Auto = c.value("b_Auto", false);
             init.methodsList = b.List(c.value("list", json::array()));
         }},
        {"SceneInitAssistant", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<SceneInitAssistant>(); }},
        {"SceneStepsManager", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& steps = o.AddComponent<SceneStepsManager>();
             for (const json& s : c.value("sequences", json::array())) {
                 SceneStepsManager::C_SceneStepsList seq;
                 seq.sName = s.value("name", "");
                 for (const json& st : s.value("steps", json::array())) {
                     // Four lists grow together here, one element each for every step, so index n
                     // means the same step in all of them. A field added to one without the others
                     // would shift every step after it.
                     seq.b_StepName.push_back(st.value("name", ""));
                     seq.b_Bypass.push_back(st.value("bypass", false));
                     seq.B_AutoStart.push_back(st.value("autoStart", false));
                     // A step without "list" still adds an empty one, which keeps this list as
                     // long as the three above.
                     seq.SceneStepsMultiList.push_back({b.List(st.value("list", json::array()))});
                 }
                 steps.SceneStepsList.push_back(std::move(seq));
             }
         }},
        {"SceneStepsManagerAssistant", [](Builder&, Engine::SceneObject& o, const json&, const json&) {
             o.AddComponent<SceneStepsManagerAssistant>();
         }},
        {"CanvasMainMenuManager", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& pages = o.AddComponent<CanvasMainMenuManager>();
             pages.objCanvasMainMenuManager = Engine::Ref<Engine::SceneObject>(b.Find(c.value("container", json())));
             // A page is known by its position in this list. A name that is not found takes a slot
             // as an empty reference, so the numbers of the pages after it do not move.
             for (const json& p : c.value("pages", json::array())) pages.listMenu.emplace_back(b.Find(p));
             for (const json& r : c.value("returnPoints", json::array())) pages.ComeBackFromPageList.push_back({r.get<std::string>(), 0, {}});
         }},
        {"PageIn", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& in = o.AddComponent<PageIn>();
             in.b_SpecialPage = c.value("special", false);
             // No default volume is passed, so a step here without "volume" gets 0.
             in.listdisplaynewCanvasSequence = b.Sequences(c.value("sequences", json::array()));
         }},
        {"PageOut", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<PageOut>().listdisplaynewCanvasSequence = b.Sequences(c.value("sequences", json::array()), 0.5f);
         }},
        {"PageInit", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<PageInit>().methodsList = b.List(c.value("list", json::array()));
         }},
        {"Canvas", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<Engine::Canvas>(); }},
        {"CanvasGroup", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<Engine::CanvasGroup>(); }},
        {"Text", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<Engine::Text>(); }},
        {"CurrentText", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             auto& t = o.AddComponent<CurrentText>();
             t._WhichTextData = c.value("list", 0);
             t._Entry = c.value("entry", 0);
             t.bUpdateDependingLanguage = c.value("followsLanguage", true);
             // A composed text shows nothing of its own until the code writes it.
             if (c.value("composed", false)) t.tab = 1;
         }},
        {"btnCoin", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<btnCoin>(); }},
        {"ButtonCustom", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& button = o.AddComponent<ButtonCustom>();
             button.methodsList = b.List(c.value("conditions", json::array()));
             button.OnClick = b.List(c.value("onClick", json::array()));
             button.OnClickWrong = b.List(c.value("onClickWrong", json::array()));
         }},
        {"ButtonVariousMethods", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<ButtonVariousMethods>(); }},
        {"QualityUIManager", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& q = o.AddComponent<QualityUIManager>();
             q.qualityText = Engine::Ref<Engine::SceneObject>(b.Find(c.value("label", json())));
             for (const json& l : c.value("levels", json::array()))
                 q.idTextList.push_back({l.value("name", ""), l.value("list", 0), l.value("entry", 2), l.value("quality", 0)});
         }},
        {"GOpUIManager", [](Builder& b, Engine::SceneObject& o, const json& c, const json&) {
             auto& chooser = o.AddComponent<GOpUIManager>();
             chooser.currentTextObject = Engine::Ref<Engine::SceneObject>(b.Find(c.value("text", json())));
             // Each language is an array of strings and becomes one element: [["a", "b"], ["c",
             // "d"]] gives two elements of two names.
             for (const json& names : c.value("languages", json::array()))
                 chooser.singleLanguageList.push_back({names.get<std::vector<std::string>>()});
         }},
        {"Quit_IGAssistant", [](Builder&, Engine::SceneObject& o, const json& c, const json&) {
             o.AddComponent<Quit_IGAssistant>().pageQuitIG = c.value("pageQuitIG", 8);
         }},
        {"QuitGamePageManager", [](Builder&, Engine::SceneObject& o, const json&, const json&) { o.AddComponent<QuitGamePageManager>(); }},
    };
    return kinds;
}


} // namespace

// Builds into whichever scene is active at the time of the call; the other overload takes a scene
// that need not be active.
SceneBuildResult BuildSceneFromText(std::string_view text, Engine::World& world) {
    return BuildSceneFromText(text, world.ActiveScene());
}

// Text that is no JSON object is refused before anything is created. From then on objects are made
// as the passes go, and an error return does not take them away again, so a caller that gets ok as
// false may have part of the scene in the target.
SceneBuildResult BuildSceneFromText(std::string_view text, Engine::Scene& target) {
    // Every scene's cars take their customisation, in the menu and in a race.
    LinkVehicleCustomization();
    Engine::World& world = target.GetWorld();
    SceneBuildResult result;
    // The last argument turns parse exceptions off: malformed text comes back as a discarded value
    // and becomes an error result. This covers the syntax only; a value of the wrong type further
    // down still makes json throw.
    const json scene = json::parse(text, nullptr, false);
    if (scene.is_discarded() || !scene.is_object()) {
        result.error = "the scene description is not a JSON object";
        return result;
    }
    // The last two braces start the name map and the error empty, so nothing carries over from an
    // earlier build.
    Builder b{world, &target, {}, {}};
    const json objects = scene.value("objects", json::array());
    // Every object first, so lists may name objects described later.
    for (const json& o : objects) {
        const std::string name = o.value("name", "");
        // The name is the key in every later pass, so an empty or repeated one ends the build.
        // With two objects called "Car", parents and lists could not tell them apart and the
        // second would take the first one's place in the map.
        if (name.empty() || b.objects.count(name)) {
            result.error = "every object needs a name of its own: \"" + name + "\"";
            return result;
        }
        // A template description (a vehicle) goes to the template store, to be instantiated.
        b.objects[name] = &world.CreateSceneObject(name, scene.value("template", false) ? &world.TemplateScene() : &target);
    }
    for (const json& o : objects) {
        // The pass above has entered every name, so [] finds the object here and never inserts a
        // null pointer.
        Engine::SceneObject& obj = *b.objects[o.value("name", "")];
        if (o.contains("parent")) {
            // The parent may be described after its child, since both already exist. It is
            // attached before the position and angles are set, so that those world values are
            // worked out under the parent the object keeps. With an unknown name the object stays
            // without a parent and the build fails at the end.
            Engine::SceneObject* parent = b.Find(o["parent"]);
            if (parent) obj.GetTransform().SetParent(&parent->GetTransform());
        }
        // Track objects stand somewhere: world position and Euler angles in degrees.
        const json pos = o.value("position", json());
        // Needs exactly three numbers; otherwise the object keeps the position it has. Position
        // and rotation are tested apart, so one may be given without the other.
        if (pos.is_array() && pos.size() == 3)
            obj.GetTransform().SetPosition({pos[0].get<float>(), pos[1].get<float>(), pos[2].get<float>()});
        const json rot = o.value("rotation", json());
        if (rot.is_array() && rot.size() == 3)
            obj.GetTransform().SetEulerAngles({rot[0].get<float>(), rot[1].get<float>(), rot[2].get<float>()});
        if (o.contains("layer")) obj.SetLayer(o.value("layer", 0));
    }
    // The callbacks hold b by reference, and queued fillings hold links by reference in turn. Both
    // therefore have to stay alive in this function until the queue has run. The queue itself
    // starts empty.
    SceneLinks links{[&b](const json& name) { return b.Find(name); }, [&b](const json& e) { return b.List(e); }, {}};
    // The track table and FinishTrackComponents need only the lookup, so they get this and not the
    // whole of links.
    const FindObject find = [&b](const json& name) { return b.Find(name); };
    // Paths and alternatives wait for their fields; whatever happens, later paths do not.
    struct DeferPaths {
        // The flag is static and so shared by every Path, not just those of this build, which is
        // why it must not stay set afterwards.
        DeferPaths() { Path::deferCreation = true; }
        // Runs on every way out of the function, including an exception thrown by a filler.
        ~DeferPaths() { Path::deferCreation = false; }
    } deferPaths;
    // Components in description order; inactive objects are switched off after, so every
    // component is created as it would be in a saved scene.
    for (const json& o : objects) {
        Engine::SceneObject& obj = *b.objects[o.value("name", "")];
        for (const json& c : o.value("components", json::array())) {
            const std::string type = c.value("type", "");
            auto kind = Kinds().find(type);
            const SceneNames names{world, [&b](const json& name) { return b.Find(name); }};
            // Each further table is asked only when the one in this file does not know the type,
            // and the first that does ends the turn with continue. A type name therefore has to be
            // unique across all of them: the same name in a later table would never be reached.
            if (kind == Kinds().end() && AddSelectionComponent(type, obj, c, scene, names)) continue;
            if (kind == Kinds().end() && AddTrackComponent(type, obj, c, find)) continue;
            if (kind == Kinds().end() && AddWorldComponent(type, obj, c, links)) continue;
            if (kind == Kinds().end() && AddResultComponent(type, links, obj, c)) continue;
            if (kind == Kinds().end()) {
                // The vehicle and race-flow tables are given as maps and not as functions that
                // return a bool, so the search is done here. Their entries get links, through
                // which they find objects and read lists.
                auto vehicleKind = VehicleSceneKinds().find(type);
                if (vehicleKind != VehicleSceneKinds().end()) {
                    vehicleKind->second(links, obj, c);
                    continue;
                }
                if (auto flowKind = FlowSceneKinds().find(type); flowKind != FlowSceneKinds().end()) {
                    flowKind->second(links, obj, c);
                    continue;
                }
                // An unknown type stops the build at once, unlike an unknown object name, which is
                // only noted. The track components added so far are still finished before the
                // return, with deferral already off.
                Path::deferCreation = false;
                FinishTrackComponents(find);
                result.error = "unknown component type " + type + " on " + obj.Name();
                return result;
            }
            // Only this file's own kinds get here; they take the Builder itself and the whole
            // scene.
            kind->second(b, obj, c, scene);
        }
    }
    // Runs the fillings in the order they were queued, now that every component has been added. A
    // result page described before the CurrentText of its title finds it here, where a lookup made
    // while the page was being added would have given nothing.
    for (auto& then : links.deferred) then();
    // Cleared by hand because the guard acts only when the function returns, and
    // FinishTrackComponents has to run with deferral off.
    Path::deferCreation = false;
    FinishTrackComponents(find);
    // Comes after the fillings and the paths as well, so these too work on objects that are still
    // switched on. An object without "active" stays on.
    for (const json& o : objects)
        if (!o.value("active", true)) b.objects[o.value("name", "")]->SetActive(false);
    // Checked this late because parents, components and queued fillings can all note a missing
    // name. The scene has been built by now, with empty references where the names were wrong, but
    // it counts as failed.
    if (!b.error.empty()) {
        result.error = b.error;
        return result;
    }
    result.ok = true;
    // Counts the objects described, which equals the size of the map because names cannot repeat.
    result.objects = static_cast<int>(b.objects.size());
    return result;
}

// The active scene is taken before the file is read, and a failed read leaves it as it was.
SceneBuildResult BuildSceneFromFile(const std::string& path, Engine::World& world) {
    return BuildSceneFromFile(path, world.ActiveScene());
}

// A file that cannot be read returns before the target is touched, with the path and the reader's
// own message. Everything after that, including the errors for bad text, comes from
// BuildSceneFromText.
SceneBuildResult BuildSceneFromFile(const std::string& path, Engine::Scene& target) {
    auto text = Engine::Files::ReadAllText(path);
    if (!text.Ok()) return {false, "cannot read " + path + ": " + text.Error, 0};
    return BuildSceneFromText(*text, target);
}

} // namespace Arcade
