/*
 * Looks up texts by table, entry and current language, and puts them into text widgets at once or
 * letter by letter. LanguageManager holds the tables and the language, which is kept in the
 * preferences under "LG". A CurrentText remembers either an entry ID (`tab` 0) or a list of pieces
 * (`tab` 1), so a language change can compose its text again through UpdateText. The letter writer
 * also sets the sentence flag of InfoPlayerKQ, which can hold the menus back while a sentence is
 * being written.
 */
#include "arcade/menus/core/LanguageManager.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Arcade {

Engine::Ref<LanguageManager> LanguageManager::instance;

void LanguageManager::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("Bool_InitLanguage", &LanguageManager::Bool_InitLanguage);
    R::Register("Bool_UpdateAllTexts", &LanguageManager::Bool_UpdateAllTexts);
}

void LanguageManager::OnCreate() {
    RegisterOperations();
    ClaimOrRemove(instance, *this);
}

// Takes the longest entry as the number of languages. With entries of 2 and 3 translations the
// count is 3, and language 2 gives kTextMissing for the shorter one.
int LanguageManager::LanguageCount() const {
    std::size_t most = 0;
    for (const auto& data : _GlobalTextDatas.textDatasList)
        for (const auto& entry : data.TextsList) most = std::max(most, entry.multiLanguage.size());
    return static_cast<int>(most);
}

// `index` selects the table and `idx` the entry in it. All three indices are checked, and a miss
// returns visible placeholder text rather than an empty string.
std::string LanguageManager::String_ReturnText(int index, int idx) const {
    const auto& datas = _GlobalTextDatas.textDatasList;
    if (index < 0 || index >= static_cast<int>(datas.size())) return kTextMissing;
    const auto& entries = datas[static_cast<std::size_t>(index)].TextsList;
    if (idx < 0 || idx >= static_cast<int>(entries.size())) return kTextMissing;
    const auto& languages = entries[static_cast<std::size_t>(idx)].multiLanguage;
    if (currentLanguage < 0 || currentLanguage >= static_cast<int>(languages.size())) return kTextMissing;
    return languages[static_cast<std::size_t>(currentLanguage)];
}

bool LanguageManager::Bool_InitLanguage() {
    if (Engine::Preferences::HasKey("LG")) {
        const int saved = Engine::Preferences::GetInt("LG");
        // A count of 0 means there are no texts to compare with, so the saved number is trusted as
        // it is.
        if (saved >= 0 && (saved < LanguageCount() || LanguageCount() == 0)) {
            currentLanguage = saved;
            return true;
        }
        // A language the texts no longer have would turn every text into the error line.
        Engine::Debug::LogWarning("Saved language " + std::to_string(saved) + " does not exist; language 0 is used");
    }
    // Reached with no saved language or an unusable one. It also writes 0 to the preferences, so
    // the next start finds a valid value. Texts are not refreshed here.
    return Bool_UpdateSelectedLanguage(0, false);
}

bool LanguageManager::Bool_UpdateSelectedLanguage(int value, bool b_UpdateAllTexts) {
    // Corrected before it is stored, so an out-of-range value never reaches the preferences.
    if (value < 0 || (LanguageCount() > 0 && value >= LanguageCount())) value = 0;
    Engine::Preferences::SetInt("LG", value);
    Engine::Preferences::Save();
    currentLanguage = value;
    // Must follow the assignment of currentLanguage, which the refreshed texts read.
    if (b_UpdateAllTexts) Bool_UpdateAllTexts();
    return true;
}

// Refreshes texts under active canvases, leaving out those with bUpdateDependingLanguage off.
// UpdateText stops running routines, so a sentence still being written appears whole.
bool LanguageManager::Bool_UpdateAllTexts() {
    for (Engine::Canvas* canvas : Engine::Object::FindAllInScene<Engine::Canvas>(false)) {
        if (!canvas->GetSceneObject().ActiveInHierarchy()) continue;
        for (CurrentText* text : canvas->GetComponentsInChildren<CurrentText>(true)) {
            if (!text->bUpdateDependingLanguage) continue;
            // A canvas inside another one is visited once, by its own canvas.
            Engine::Canvas* nearest = text->GetComponentInParent<Engine::Canvas>(true);
            if (nearest != canvas) continue;
            text->UpdateText(true, false, nullptr, true);
        }
    }
    return true;
}

// Joins the pieces in order: type 0 is looked up in the tables, any other type uses its
// runtimeVariable. The blank goes between pieces, so "Lap" and "3" give "Lap 3" with autoSpace and
// "Lap3" without.
std::string ComposeText(const std::vector<TextEntry>& entries, bool autoSpace) {
    LanguageManager* texts = LanguageManager::instance.Get();
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i && autoSpace) out += ' ';
        const TextEntry& e = entries[i];
        if (e.TextType != 0) out += e.runtimeVariable;
        else out += texts ? texts->String_ReturnText(e.whichTextData, e.whichTextID) : std::string(kTextMissing);
    }
    return out;
}

Engine::Text* CurrentText::Widget() const { return GetComponent<Engine::Text>(); }

// Writes to the widget of the given object and leaves the stored entry and pieces alone, so a
// later UpdateText does not bring this text back. In letter mode the new text is added to what is
// shown.
void CurrentText::DisplayTextComponent(Engine::SceneObject* refObjTxt, const std::string& txtToDisplay,
                                       bool b_LetterByLetter) {
    if (bBypass || !refObjTxt) return;
    Engine::Text* widget = refObjTxt->GetComponent<Engine::Text>();
    if (whichTextComponent == -100) whichTextComponent = 0;
    if (!widget) return;
    widget->SetText(b_LetterByLetter ? widget->GetText() + txtToDisplay : txtToDisplay);
}

std::string CurrentText::Shown() const {
    Engine::Text* w = Widget();
    return w ? w->GetText() : std::string();
}

std::string CurrentText::TextNow() const {
    if (tab == 1) return ComposeText(TextsList, true);
    LanguageManager* texts = LanguageManager::instance.Get();
    return texts ? texts->String_ReturnText(_WhichTextData, _Entry) : std::string(kTextMissing);
}

void CurrentText::Start() {
    if (bBypass) return;
    // Just table texts are filled in here; with `tab` 1 the content comes from a
    // NewTextManageByScript call, which may already have run.
    if (tab == 0) UpdateText(true, false, nullptr, true);
}

void CurrentText::NewTextWithSpecificID(int newID, int textFolder) {
    if (bBypass) return;
    _Entry = newID;
    _WhichTextData = textFolder;
    // Set so that TextNow reads the entry IDs even if a script supplied the previous text.
    tab = 0;
    UpdateText(true, false, nullptr, true);
}

void CurrentText::NewTextWithSpecificID_LetterByLetter(int newID, int textFolder, const Engine::AudioClip* aClip,
                                                       bool b_IsSentenceInProcess) {
    if (bBypass) return;
    _Entry = newID;
    _WhichTextData = textFolder;
    tab = 0;
    StartRoutine(WriteLetterByLetter(TextNow(), aClip, b_IsSentenceInProcess));
}

void CurrentText::NewTextManageByScript(const std::vector<TextEntry>& newTextList, bool AutoSpaceBetweenTwoText) {
    // Stored before the bypass test, so the pieces are remembered though nothing is drawn. The ID
    // variants return before storing anything.
    tab = 1;
    TextsList = newTextList;
    if (bBypass) return;
    UpdateText(AutoSpaceBetweenTwoText, false, nullptr, true);
}

void CurrentText::NewTextManageByScript_LetterByLetter(const std::vector<TextEntry>& newTextList,
                                                       bool AutoSpaceBetweenTwoText, const Engine::AudioClip* aClip,
                                                       bool b_IsSentenceInProcess) {
    tab = 1;
    TextsList = newTextList;
    if (bBypass) return;
    UpdateText(AutoSpaceBetweenTwoText, true, aClip, b_IsSentenceInProcess);
}

void CurrentText::UpdateText(bool AutoSpaceBetweenTwoText, bool bSentence, const Engine::AudioClip* aClip,
                             bool b_IsSentenceInProcess) {
    if (bBypass) return;
    // Stops a sentence still being written; otherwise its next step would overwrite the new text.
    StopAllRoutines();
    const std::string text = tab == 1 ? ComposeText(TextsList, AutoSpaceBetweenTwoText) : TextNow();
    if (!bSentence) {
        if (Engine::Text* w = Widget()) w->SetText(text);
        return;
    }
    StartRoutine(WriteLetterByLetter(text, aClip, b_IsSentenceInProcess));
}

namespace {
// The end of the letter starting at `i`: a letter of a Russian text takes more than one byte, and
// half of one would show as garbage while the sentence is being written.
std::size_t LetterEnd(const std::string& text, std::size_t i) {
    // Steps over the first byte, then over UTF-8 continuation bytes, whose top two bits are 10.
    // For the bytes D0 96 it moves past both, as 96 & C0 is 80; for plain ASCII it stops after
    // one.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    return i;
}
} // namespace

// Takes the text by value, so the routine owns it across its waits and the caller's string may go
// away. An empty text clears the widget and skips the loop.
Engine::Routine CurrentText::WriteLetterByLetter(std::string text, const Engine::AudioClip* aClip, bool sentenceFlag) {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsSentenceInProcess = sentenceFlag;
    Engine::Text* w = Widget();
    std::string shown;
    if (w) w->SetText(shown);
    std::size_t letter = 0;
    // Appends the letter at `letter` ("|" as a line break) and moves past it.
    const auto appendNext = [&] {
        const std::size_t end = LetterEnd(text, letter);
        if (text[letter] == '|') shown += '\n';
        else shown.append(text, letter, end - letter);
        letter = end;
    };
    float t = 0.0f;
    int toggle = 0;
    while (letter < text.size()) {
        co_await Engine::Wait::NextFrame();
        // Skips the frame without touching `t`, so writing resumes where it stood when the pause
        // ends.
        if (PauseManager::IsGamePaused()) continue;
        const float dt = Engine::Time::deltaTime();
        // Stops exactly at the step duration. With 0.05 and frames of 0.02, `t` goes 0.02, 0.04,
        // 0.05 and then a step is due. The excess is dropped, so one frame never makes two steps.
        t = sentenceSpeedDuration - t <= dt ? sentenceSpeedDuration : t + dt;
        if (t < sentenceSpeedDuration) continue;
        t = 0.0f;
        // A break that starts a step takes the whole step by itself, which gives a short rest
        // between lines.
        if (text[letter] == '|') {
            appendNext();
        } else {
            // With a clip, counts steps on which `toggle` is 0. It flips after each step, breaks
            // included, so at most every second step is counted.
            if (toggle == 0 && aClip) ++soundedSteps;
            appendNext();
            if (sentenceHowManyLetter > 0.0f) {
                int further = 0;
                // These letters come on top of the one just added: a setting of 2 shows 3 letters
                // per step. The end test inside the loop keeps appendNext from reading past the
                // text.
                do {
                    if (letter >= text.size()) break;
                    appendNext();
                    ++further;
                } while (static_cast<float>(further) < sentenceHowManyLetter);
            }
        }
        toggle ^= 1;
        if (w) w->SetText(shown);
    }
    // Cleared whatever `sentenceFlag` was, and after the last letter is shown, so a state that
    // waits for the sentence can hold again.
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsSentenceInProcess = false;
    co_await Engine::Wait::NextFrame();
}

} // namespace Arcade
