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
    // 0: files; anything else: string preferences.
    int WhichDataType = 0;
    std::string saveName;

    void OnCreate() override;

    // False (and the old payload kept) when the name is refused or the write failed.
    bool saveDAT(const std::string& s_ObjectsDatas, const std::string& s_fileName);
    bool saveAndReturnTrueAFterSaveProcess(const std::string& s_ObjectsDatas, const std::string& s_fileName);
    // "" for a name never saved, a refused name or a file that cannot be read.
    std::string LoadDAT(const std::string& s_fileName);

    // Names become file names: letters, digits, "_" and "-" only.
    static bool IsValidSaveName(std::string_view name);
    static std::string FilePath(const std::string& name);
    // The file's text for a payload, and back ("" with a log line for text that is not ours).
    static std::string ToFileText(const std::string& payload);
    static std::string FromFileText(const std::string& text, const std::string& name);
};

} // namespace Arcade
