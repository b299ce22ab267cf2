#pragma once
// Localised texts: the selected language (preference "LG"), lookups by text reference, and the
// component that shows a looked-up or composed text on a widget, at once or letter by letter.
#include <memory>
#include <string>
#include <vector>

#include "arcade/menus/core/Data.h"

namespace Engine {
class Text;
class AudioClip;
} // namespace Engine

namespace Arcade {

inline constexpr const char* kTextMissing = "Error: Text Doesn't Exist";

class LanguageManager : public Engine::Component {
public:
    static Engine::Ref<LanguageManager> instance;
    bool helpBox = true;
    int currentLanguage = 0;
    globalTextDatas _GlobalTextDatas;

    void OnCreate() override;
    std::string String_ReturnText(int index, int idx) const;
    bool Bool_InitLanguage();
    bool Bool_UpdateSelectedLanguage(int value, bool b_UpdateAllTexts);
    bool Bool_UpdateAllTexts();
    // The most languages any entry has.
    int LanguageCount() const;
    static void RegisterOperations();
};

struct TextEntry {
    int TextType = 0; // 0 a text reference, 1 a run-time string
    int whichTextData = 0;
    int whichTextID = 0;
    std::string runtimeVariable;

    TextEntry() = default;
    TextEntry(int textData, int textID) : whichTextData(textData), whichTextID(textID) {}
    explicit TextEntry(std::string runtime) : TextType(1), runtimeVariable(std::move(runtime)) {}
};

// The pieces in order, one blank between two when `autoSpace` is set.
std::string ComposeText(const std::vector<TextEntry>& entries, bool autoSpace);

class CurrentText : public Engine::Component {
public:
    int tab = 0; // 0 one reference, 1 a composed list
    int _Entry = 0;
    int _WhichTextData = 0;
    std::vector<TextEntry> TextsList;
    float sentenceSpeedDuration = 0.01f;
    float sentenceHowManyLetter = 1.0f;
    bool bBypass = false;
    bool bUpdateDependingLanguage = true;

    void Start() override;
    void NewTextWithSpecificID(int newID, int textFolder);
    void NewTextWithSpecificID_LetterByLetter(int newID, int textFolder, const Engine::AudioClip* aClip,
                                              bool b_IsSentenceInProcess);
    void NewTextManageByScript(const std::vector<TextEntry>& newTextList, bool AutoSpaceBetweenTwoText);
    void NewTextManageByScript_LetterByLetter(const std::vector<TextEntry>& newTextList, bool AutoSpaceBetweenTwoText,
                                              const Engine::AudioClip* aClip, bool b_IsSentenceInProcess);
    void UpdateText(bool AutoSpaceBetweenTwoText, bool bSentence, const Engine::AudioClip* aClip,
                    bool b_IsSentenceInProcess);
    // Writes to the text widget on `refObjTxt`: replaces its text, or appends when letter by letter.
    void DisplayTextComponent(Engine::SceneObject* refObjTxt, const std::string& txtToDisplay, bool b_LetterByLetter);
    // What the widget shows now.
    std::string Shown() const;
    // Letter steps that sounded the clip, for the widget's audio (no audio playback here).
    int soundedSteps = 0;
    int whichTextComponent = -100; // -100 not yet known, 0 plain text

private:
    std::string TextNow() const;
    Engine::Text* Widget() const;
    Engine::Routine WriteLetterByLetter(std::string text, const Engine::AudioClip* aClip, bool sentenceFlag);
};

} // namespace Arcade
