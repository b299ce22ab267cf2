#pragma once
// Time-trial leaderboards: the result page with the player's time, its gifts and the name entry on
// a letter wheel; a generic table view filled from a flat list of strings; and the menu operations
// that open the leaderboard page and step through the tracks.
#include <string>
#include <vector>

#include "arcade/menus/core/Data.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Text;
}

namespace Arcade {

class CurrentText;
class TTOpening;

class LeaderboardSaveName : public Engine::Component {
public:
    static Engine::Ref<LeaderboardSaveName> instance;

    int MaxLetter = 5;
    std::vector<std::string> arrChara;
    std::vector<Engine::Ref<Engine::Text>> txt_Center;
    Engine::Ref<CurrentText> txtPlayerName;
    std::string sCurrentName;
    int OffsetLetter = 4;
    int cmpt = 0;
    int StartChara = 0;
    Engine::Ref<CurrentText> txt_Leaderboard_Score;
    Engine::Ref<TTOpening> tOpening;
    int step = 0;
    int timeScore = 0;
    int maxEntries = 30;
    Engine::Ref<Engine::SceneObject> objBestScore;
    MethodList savePlayerTimeAndName;
    std::vector<MethodList> GiftList;
    bool IsGiftProcessDone = true;
    // Set when the last save of the progression or of the leaderboards was refused.
    bool lastSaveFailed = false;

    void OnCreate() override;
    bool InitTimeTrialResult();
    void DisplayTimeScore();
    void Display_Next_Letter();
    void Display_Last_Letter();
    void AddLetter();
    void SupprLetter();
    void Validate();
    void SavePlayerTimeAndName();
    bool ReOrderLeaderboard();
    void DisplayGift();
    void RewardProcessDone(bool) { RewardProcessDone(); }
    // The form method lists can call (they carry no bool argument).
    void RewardProcessDone();
    static int ReturnCurrentTrackID();
    bool IsThisScoreAlreadyExist(const std::string& name, int time) const;
    static std::string FormatTimer(int newTime);
    // A name as the record can hold it: no field or table separators, at most `maxLetters` long.
    static std::string CleanName(const std::string& name, int maxLetters);
    static void RegisterOperations();

private:
    void DrawWheel();
    void ShowName();
    CallMethods_Pc callMethods_;
    Engine::Routine SaveRoutine();
    Engine::Routine GiftRoutine();
};

// A table style of the generic table view.
struct Grp_Score {
    std::string name;
    Engine::Ref<Engine::SceneObject> scorePrefab;
    bool b_alternateBackgroundColor = false;
    Engine::Color alternateBackgroundColor_Odd{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color alternateBackgroundColor_Even = Engine::Color::white;
    bool b_alternateBackgroundSprite = false;
    std::string alternateBackgroundSprite_Odd, alternateBackgroundSprite_Even;
    int maxEntries = 10;
    MethodList setupLeaderboard;
};

class Leaderboard : public Engine::Component {
public:
    static Engine::Ref<Leaderboard> instance;
    int pageLeaderboard = 9;
    Engine::Ref<Engine::SceneObject> objContent;
    bool b_IsInitLeaderboardInProcess = false;
    Engine::Ref<Engine::SceneObject> objTxtleaderboardName;
    Engine::Ref<CurrentText> currentText;
    int currentSelectedLead = 0;
    std::vector<Grp_Score> listGrpScore;
    bool SeeInspector = false, moreOptions = false, helpBox = true;
    std::string newTemplateName;

    void OnCreate() override;
    void NewLeaderboard(int leaderboardStyle, const std::vector<std::string>& scores, const std::string& leadboardName,
                        bool bFormattedTime);
    // Milliseconds as a race time; text that is not a whole number is shown as it is.
    static std::string FormatTimer(const std::string& value);
    static std::vector<std::string> returnParseString(const std::string& sParams);
    void ExitLeaderboard();
    Engine::Routine OpenLeaderboardRoutine(int style, std::vector<std::string> scores, std::string name);
};

class LeaderboardAssistant : public Engine::Component {
public:
    void OnCreate() override;
    void OpenLeaderboardPage();
    void OpenCurrentTimeTrialLeaderboard();
    void SetupNewTheLeaderboard(int direction);
    void SetupNewTheLeaderboardPart2(int direction, int specificID);
    void DisplayTimeTrialLeaderboard();
    // The table of the selected time-trial track, without a page change (the result page's own table).
    void ShowCurrentTimeTrialLeaderboard();
    // The flat table of track `trackId`'s entries: name, time, name, time ...
    static std::string FlatLeaderboard(int trackId);

private:
    void Open(int specificID);
};

} // namespace Arcade
