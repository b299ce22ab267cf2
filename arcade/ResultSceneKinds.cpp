/*
 * Adds the result pages' components from their JSON entries and copies the result data and texts
 * into the game's tables. AddResultComponent finds the type in one table of fillers. Many of these
 * go through Deferred, which adds the component at once but queues its filling in
 * SceneLinks::deferred, because a field may point at a component that a later entry adds. The
 * scene builder has to run that queue after its component loop, while the SceneLinks still lives.
 * FillResultData and AddResultTexts stand apart from the table and write over data that has been
 * loaded before them.
 */
#include "arcade/ResultSceneKinds.h"

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/pages/TitleAnimations.h"
#include "arcade/menus/results/ArcadeResult.h"
#include "arcade/menus/results/ChampionshipResult.h"
#include "arcade/menus/results/DevAids.h"
#include "arcade/menus/results/Leaderboard.h"
#include "arcade/menus/results/RaceEndPages.h"
#include "arcade/menus/results/RewardAssistant.h"
#include "arcade/menus/results/RewardFeedback.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AudioSource.h"
#include "engine/ui/Text.h"

namespace Arcade {

using nlohmann::json;

namespace {

// Takes three numbers or more; with three the alpha is 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). A
// shorter array, or no array at all, such as the null that callers pass for an absent key, gives
// the fallback.
Engine::Color ColorOf(const json& v, Engine::Color fallback) {
    if (!v.is_array() || v.size() < 3) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
}

// Stricter than ColorOf: exactly three numbers, so an array of two or of four gives the fallback.
Engine::Vector3 VecOf(const json& v, Engine::Vector3 fallback) {
    if (!v.is_array() || v.size() != 3) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// An absent key gives an empty reference and no error. A key that is present goes through l.find,
// which in the scene builder notes an unknown name as the build's error. Only the object has to
// exist, not its components, so this may also be used outside a deferred fill.
Engine::Ref<Engine::SceneObject> Obj(SceneLinks& l, const json& c, const char* key) {
    return Engine::Ref<Engine::SceneObject>(c.contains(key) ? l.find(c[key]) : nullptr);
}

// Looks the component up at the moment of the call and so finds only what has been added by then,
// which is why it is used from deferred fills. A named object that has no T leaves the reference
// empty without noting an error.
template <typename T>
Engine::Ref<T> Comp(SceneLinks& l, const json& c, const char* key) {
    Engine::SceneObject* o = c.contains(key) ? l.find(c[key]) : nullptr;
    return Engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

// Keeps one slot for each name: one that is not found becomes an empty reference, and the others
// keep the positions they have in the description.
std::vector<Engine::Ref<Engine::SceneObject>> Objs(SceneLinks& l, const json& c, const char* key) {
    std::vector<Engine::Ref<Engine::SceneObject>> out;
    for (const json& n : c.value(key, json::array())) out.emplace_back(l.find(n));
    return out;
}

// Components are added at once and filled once every component of the description exists.
template <typename T, typename Fill>
void Deferred(SceneLinks& l, Engine::SceneObject& o, const json& c, Fill fill) {
    // Held as a Ref and checked again when the queue runs, so a component that has gone by then is
    // skipped.
    Engine::Ref<T> self(&o.AddComponent<T>());
    // c and fill are copied because the entry does not outlive the caller's loop: the scene
    // builder walks a temporary copy of each object's "components". l is held by reference and
    // therefore has to live until the queue has run.
    l.deferred.push_back([&l, self, c, fill] {
        if (T* t = self.Get()) fill(l, *t, c);
    });
}

// The part that the arcade and championship pages share. A colour left out keeps the component's
// own, since the present value is passed as the fallback, while a sprite name left out is set to
// empty text. It has to run deferred, because the title is looked up as a CurrentText component.
void FillPage(SceneLinks& l, ResultPageBase& p, const json& c) {
    p.grpContent = Obj(l, c, "content");
    p.grpScorePrefab = Obj(l, c, "rowTemplate");
    p.oddColor = ColorOf(c.value("oddColor", json()), p.oddColor);
    p.evenColor = ColorOf(c.value("evenColor", json()), p.evenColor);
    p.oddSprite = c.value("oddSprite", "");
    p.evenSprite = c.value("evenSprite", "");
    p.trackName = Comp<CurrentText>(l, c, "title");
}

// The part that the four gifts share. Scales and duration keep the values the gift was constructed
// with when the entry leaves them out; sound and reminder become empty references instead. The
// sound is a component lookup, so this too belongs in a deferred fill.
void FillGift(SceneLinks& l, GiftBase& g, const json& c) {
    g.ScaleStart = VecOf(c.value("scaleStart", json()), g.ScaleStart);
    g.ScaleEnd = VecOf(c.value("scaleEnd", json()), g.ScaleEnd);
    g.ScaleDuration = c.value("scaleDuration", g.ScaleDuration);
    g.aSource = Comp<Engine::AudioSource>(l, c, "sound");
    g.objReminderReward = Obj(l, c, "reminder");
}

using Kind = std::function<void(SceneLinks&, Engine::SceneObject&, const json&)>;

// Built once, on the first call. An entry adds one component to the object and fills it either
// there or later from the queue: at once when its fields are plain values, objects or method
// lists, deferred when it looks up another component.
const std::map<std::string, Kind>& Kinds() {
    static const std::map<std::string, Kind> kinds = {
        {"ArcadeResult", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<ArcadeResult>(l, o, c, [](SceneLinks& l, ArcadeResult& p, const json& c) { FillPage(l, p, c); });
         }},
        {"ChampionshipResult", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<ChampionshipResult>(l, o, c, [](SceneLinks& l, ChampionshipResult& p, const json& c) {
                 // FillPage takes the page by its base type, so the fields below are the ones only
                 // this page has.
                 FillPage(l, p, c);
                 p.btnList = Objs(l, c, "buttons");
                 p.objDisableTime = Obj(l, c, "timeHeading");
                 // Both name objects that carry a RewardAssistant, which may be described after
                 // this page; the deferred fill finds them either way.
                 p.rewardAssistantTrack = Comp<RewardAssistant>(l, c, "raceRewards");
                 p.rewardAssistantEndChamp = Comp<RewardAssistant>(l, c, "endRewards");
             });
         }},
        {"ArcadeTTAssisstant", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             // Its page's list may call it while the page is still hidden.
             ArcadeResult::RegisterOperations();
             Deferred<ArcadeTTAssisstant>(l, o, c, [](SceneLinks& l, ArcadeTTAssisstant& a, const json& c) {
                 a.objLeaderboardButton = Obj(l, c, "leaderboardButton");
                 a.objDifficulty = Obj(l, c, "difficulty");
                 a.txtDifficulty = Comp<CurrentText>(l, c, "difficultyText");
             });
         }},
        {"RewardAssistant", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<RewardAssistant>(l, o, c, [](SceneLinks& l, RewardAssistant& r, const json& c) {
                 r.grpGifts = Obj(l, c, "gifts");
                 r.objRewardPrefab = Obj(l, c, "trackLine");
                 // The one string of an entry goes into the first and the last field with the
                 // middle one empty, so "Coins" is stored as {"Coins", "", "Coins"}. An entry that
                 // is not a string makes get throw.
                 for (const json& g : c.value("rewards", json::array())) r.rewardList.rewardParamsList.push_back({g.get<std::string>(), "", g.get<std::string>()});
                 r.rewardList.sfxID = c.value("sfxID", r.rewardList.sfxID);
                 r.methodsList = l.list(c.value("list", json::array()));
             });
         }},
        // The time-trial result panel's opening in three stages.
        {"TTOpening", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             // Filled at once, since its references are all to objects and those exist before any
             // component is added.
             auto& open = o.AddComponent<TTOpening>();
             open.scaleSpeed = c.value("scaleSpeed", 0.5f);
             open.delay = c.value("delay", 0.0f);
             open.rectGrp = Obj(l, c, "panel");
             open.rectGrp2 = Obj(l, c, "panel2");
             open.rectGrp3 = Obj(l, c, "panel3");
             open.rectTime = Obj(l, c, "time");
             open.rectName = Obj(l, c, "name");
             open.line = Obj(l, c, "line");
             open.btnPlayAgain = Obj(l, c, "playAgain");
         }},
        {"LeaderboardSaveName", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<LeaderboardSaveName>(l, o, c, [](SceneLinks& l, LeaderboardSaveName& s, const json& c) {
                 s.MaxLetter = c.value("MaxLetter", s.MaxLetter);
                 s.arrChara = c.value("alphabet", std::vector<std::string>{});
                 // One slot for each cell in the order given. A cell that is not found or has no
                 // Text keeps its place as an empty reference, so index n is still the n-th cell
                 // described.
                 for (const json& n : c.value("cells", json::array())) {
                     Engine::SceneObject* cell = l.find(n);
                     s.txt_Center.emplace_back(cell ? cell->GetComponent<Engine::Text>() : nullptr);
                 }
                 s.txtPlayerName = Comp<CurrentText>(l, c, "playerName");
                 s.txt_Leaderboard_Score = Comp<CurrentText>(l, c, "score");
                 // Finds the TTOpening component itself, unlike that component's own fields, which
                 // are objects.
                 s.tOpening = Comp<TTOpening>(l, c, "opening");
                 s.StartChara = c.value("StartChara", s.StartChara);
                 s.OffsetLetter = c.value("OffsetLetter", s.OffsetLetter);
                 s.objBestScore = Obj(l, c, "bestScore");
                 s.savePlayerTimeAndName = l.list(c.value("onNewEntry", json::array()));
                 // "gifts" is an array of method lists: [[a, b], [c]] gives two lists, the first
                 // with two calls and the second with one.
                 for (const json& g : c.value("gifts", json::array())) s.GiftList.push_back(l.list(g));
             });
         }},
        {"Leaderboard", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<Leaderboard>(l, o, c, [](SceneLinks& l, Leaderboard& b, const json& c) {
                 b.pageLeaderboard = c.value("pageLeaderboard", b.pageLeaderboard);
                 b.objContent = Obj(l, c, "content");
                 b.objTxtleaderboardName = Obj(l, c, "title");
                 for (const json& st : c.value("styles", json::array())) {
                     Grp_Score style;
                     style.name = st.value("name", "");
                     style.scorePrefab = Obj(l, st, "row");
                     // The presence of "oddColor" alone switches alternating rows on. A style with
                     // just "evenColor" stores that colour and leaves the switch off.
                     style.b_alternateBackgroundColor = st.contains("oddColor");
                     style.alternateBackgroundColor_Odd = ColorOf(st.value("oddColor", json()), style.alternateBackgroundColor_Odd);
                     style.alternateBackgroundColor_Even = ColorOf(st.value("evenColor", json()), style.alternateBackgroundColor_Even);
                     style.maxEntries = st.value("maxEntries", style.maxEntries);
                     style.setupLeaderboard = l.list(st.value("setup", json::array()));
                     b.listGrpScore.push_back(std::move(style));
                 }
             });
         }},
        {"LeaderboardAssistant", [](SceneLinks&, Engine::SceneObject& o, const json&) { o.AddComponent<LeaderboardAssistant>(); }},
        {"RewardFeedback", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<RewardFeedback>(l, o, c, [](SceneLinks& l, RewardFeedback& f, const json& c) {
                 f.objBestScoreBig = Obj(l, c, "bestScoreGift");
                 f.objCoinBig = Obj(l, c, "coinGift");
                 f.objTimeBig = Obj(l, c, "timeGift");
                 f.objPlayerPosition = Obj(l, c, "placeGift");
                 f.objBestScore = Obj(l, c, "bestScore");
                 f.objPivotInstantiatePos = Obj(l, c, "pivot");
                 f.onFeedbackDone = l.list(c.value("onDone", json::array()));
             });
         }},
        {"GiftBestScoreTT", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<GiftBestScoreTT>(l, o, c, [](SceneLinks& l, GiftBestScoreTT& g, const json& c) { FillGift(l, g, c); });
         }},
        {"GiftTimeTT", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<GiftTimeTT>(l, o, c, [](SceneLinks& l, GiftTimeTT& g, const json& c) { FillGift(l, g, c); });
         }},
        {"GiftCoinsTT", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<GiftCoinsTT>(l, o, c, [](SceneLinks& l, GiftCoinsTT& g, const json& c) {
                 FillGift(l, g, c);
                 g.txtCoin = Comp<CurrentText>(l, c, "coinText");
                 g.grp_UI = Obj(l, c, "ui");
             });
         }},
        {"GiftPlayerPosition", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<GiftPlayerPosition>(l, o, c, [](SceneLinks& l, GiftPlayerPosition& g, const json& c) {
                 FillGift(l, g, c);
                 g.playersList = Objs(l, c, "players");
                 // As with the players above, a text that is not found still takes a slot, so both
                 // lists keep the order of the description.
                 for (const json& n : c.value("placeTexts", json::array())) {
                     Engine::SceneObject* t = l.find(n);
                     g.textPosList.emplace_back(t ? t->GetComponent<CurrentText>() : nullptr);
                 }
             });
         }},
        {"GiftPositonTag", [](SceneLinks&, Engine::SceneObject& o, const json& c) { o.AddComponent<GiftPositonTag>().id = c.value("id", 0); }},
        {"GrpPodiumTag", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             // The race flow's podiums hook finds these tags and hands out id together with the
             // transform of playerOne, so a tag without "playerOne" is reported there with a null
             // transform.
             auto& tag = o.AddComponent<GrpPodiumTag>();
             tag.id = c.value("id", 0);
             tag.disableOnStart = c.value("disableOnStart", true);
             tag.playerOne = Obj(l, c, "playerOne");
             tag.playerTwo = Obj(l, c, "playerTwo");
             tag.grp3DModels = Obj(l, c, "models");
             tag.grp_Camera = Obj(l, c, "camera");
         }},
        {"Congratulation", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& cheer = o.AddComponent<Congratulation>();
             cheer.playerID = c.value("playerID", 0);
             cheer.CongratulationEvents = l.list(c.value("events", json::array()));
         }},
        {"PressAnyKey", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             o.AddComponent<PressAnyKey>().loadNextTrack = l.list(c.value("loadNextTrack", json::array()));
         }},
        {"ChooseModePageAssistant", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             auto& page = o.AddComponent<ChooseModePageAssistant>();
             page.objsList = Objs(l, c, "soloObjects");
             page.btnList = Objs(l, c, "buttons");
         }},
#ifdef VANTOR_DEV_AIDS
        {"TestReward", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             // Known only to builds with VANTOR_DEV_AIDS defined; without it AddResultComponent
             // returns false for this type and the next.
             Deferred<TestReward>(l, o, c, [](SceneLinks& l, TestReward& t, const json& c) { t.RewardAssist = Comp<RewardAssistant>(l, c, "rewards"); });
         }},
        {"SampleLeaderboard", [](SceneLinks& l, Engine::SceneObject& o, const json& c) {
             Deferred<SampleLeaderboard>(l, o, c, [](SceneLinks& l, SampleLeaderboard& s, const json& c) {
                 s.leaderboard = Comp<Leaderboard>(l, c, "leaderboard");
                 s.entries = c.value("entries", s.entries);
             });
         }},
#endif
    };
    return kinds;
}

} // namespace

// False leaves the object untouched, so the scene builder can go on to its next table with the
// same entry. True means that the component has been added, though its fields may still be waiting
// in links.deferred.
bool AddResultComponent(const std::string& type, SceneLinks& links, Engine::SceneObject& o, const json& c) {
    auto kind = Kinds().find(type);
    if (kind == Kinds().end()) return false;
    kind->second(links, o, c);
    return true;
}

// Without a "results" block every lookup falls back to its default and nothing changes. Tracks,
// championships and difficulties are matched by position with entries that d already holds, and
// none are added, so this has to run after those lists have been filled.
void FillResultData(DataRef& d, const json& data) {
    const json results = data.value("results", json::object());
    // The present list is its own fallback: points in the data replace it whole and are not merged
    // with it.
    d.championshipModeData.pointsWinDependingFinalPosition =
        results.value("points", d.championshipModeData.pointsWinDependingFinalPosition);
    const json tracks = results.value("tracks", json::array());
    auto& trackList = d.tracksData.listTrackParams;
    // Stops at the shorter of the two lists. Three descriptions for two tracks leave the third
    // unread; one description for two tracks leaves the second with the coins it had.
    for (std::size_t i = 0; i < tracks.size() && i < trackList.size(); ++i) {
        trackList[i].listArcadeCoins = tracks[i].value("arcadeCoins", trackList[i].listArcadeCoins);
        trackList[i].listTimeTrialCoins = tracks[i].value("timeTrialCoins", trackList[i].listTimeTrialCoins);
    }
    const json champs = results.value("championships", json::array());
    auto& champList = d.championshipModeData.listOfChampionship;
    for (std::size_t i = 0; i < champs.size() && i < champList.size(); ++i) {
        auto& champ = champList[i];
        champ.listChampionshipCoins = champs[i].value("coins", champ.listChampionshipCoins);
        champ.whichChampionshipToUnlock = champs[i].value("unlocks", champ.whichChampionshipToUnlock);
        champ.whichPlayerPosToUnlock = champs[i].value("unlockPlace", champ.whichPlayerPosToUnlock);
        const std::vector<int> raceCoins = champs[i].value("raceCoins", std::vector<int>{});
        // Runs alongside the championship's races: [50, 80] for three races sets the first two and
        // leaves the third as it was.
        for (std::size_t r = 0; r < raceCoins.size() && r < champ.listTrackParams.size(); ++r) champ.listTrackParams[r].winCoinsTrack = raceCoins[r];
    }
    // Names of the race's drivers, when the data names none of its own.
    auto& vehicles = d.vehicleGlobalData;
    // Tested once, before the loop, so the block's names go in together and not just the first of
    // them.
    if (vehicles.playerNamesList.empty())
        for (const json& n : results.value("playerNames", json::array())) vehicles.playerNamesList.push_back({"", n.value("list", 0), n.value("entry", 0)});
    // FillData adds the top-level "aiNames" before it calls this, so a single name there keeps all
    // of these out.
    if (vehicles.aiNamesList.empty())
        for (const json& n : results.value("aiNames", json::array())) vehicles.aiNamesList.push_back({"", n.value("list", 0), n.value("entry", 0)});
    const json levels = results.value("difficultyTexts", json::array());
    auto& levelList = d.difficultyManagerData.difficultyParamsList;
    for (std::size_t i = 0; i < levels.size() && i < levelList.size(); ++i) {
        // Unlike the coins above, a number left out is set to 0 here and does not keep its earlier
        // value.
        levelList[i].folderTxt = levels[i].value("list", 0);
        levelList[i].idTxt = levels[i].value("entry", 0);
    }
}

// Each text names its own folder and entry and replaces what stands there, so when two texts name
// the same place the later one stays.
void AddResultTexts(globalTextDatas& texts, const json& scene) {
    for (const json& t : scene.value("resultTexts", json::array())) {
        const int folder = t.value("list", 0);
        const int entry = t.value("entry", 0);
        // Has to come before the casts below, which would turn -1 into the largest std::size_t.
        if (folder < 0 || entry < 0) continue;
        // Grows the table just far enough: folder 5 in a table of three makes six, with 3 and 4
        // left empty. The entry list below grows in the same way.
        if (texts.textDatasList.size() <= static_cast<std::size_t>(folder)) texts.textDatasList.resize(static_cast<std::size_t>(folder) + 1);
        auto& list = texts.textDatasList[static_cast<std::size_t>(folder)].TextsList;
        if (list.size() <= static_cast<std::size_t>(entry)) list.resize(static_cast<std::size_t>(entry) + 1);
        list[static_cast<std::size_t>(entry)].multiLanguage = t.value("text", std::vector<std::string>{});
    }
}

} // namespace Arcade
