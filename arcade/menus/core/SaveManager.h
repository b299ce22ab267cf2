#pragma once
// The framework's store of named text payloads: a small JSON file per name in the persistent data
// folder, or a string preference, as the scene sets. Callers build and parse the payloads.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Arcade {

class SaveManager : public Engine::Component {
public:
    static Engine::Ref<SaveManager> instance;

    bool SeeInspector = false;
    // Largest save file read; a larger one is damage and kept aside unread.
    static constexpr long long MaxFileBytes = 1 << 20;
    // 0: files; anything else: string preferences.
    int WhichDataType = 0;
    std::string saveName;

    void OnCreate() override;

    // False (and the old payload kept) when the name is refused or the write failed.
    bool saveDAT(const std::string& s_ObjectsDatas, const std::string& s_fileName);
    bool saveAndReturnTrueAFterSaveProcess(const std::string& s_ObjectsDatas, const std::string& s_fileName);
    // "" for a name never saved, a refused name or a file that cannot be read. A file that is
    // there but damaged is moved aside ("<name>.dat.bad") with an error line, so the next save
    // does not write over it.
    std::string LoadDAT(const std::string& s_fileName);
    // For a caller that found damaged values inside a payload it read: keeps a copy of the file
    // beside it before the next save replaces it, with an error line naming `reason`.
    void KeepCopy(const std::string& s_fileName, const std::string& reason);

    // Names become file names: letters, digits, "_" and "-" only.
    static bool IsValidSaveName(std::string_view name);
    static std::string FilePath(const std::string& name);
    // The file's text for a payload, and back ("" with a log line for text that is not ours).
    static std::string ToFileText(const std::string& payload);
    static std::string FromFileText(const std::string& text, const std::string& name);
    // False, with the reason, for text that is not a save file.
    static bool ReadFileText(const std::string& text, std::string& payload, std::string& reason);

private:
    static void KeepAside(const std::string& s_fileName, const std::string& reason);
};

} // namespace Arcade
