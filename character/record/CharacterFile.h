#pragma once
// The character document on disk. Every write is a whole-file rewrite of the document, indented. A
// file that is not a valid document is never written over: it is moved aside next to the file (its
// name followed by ".bad", then ".bad.1", ...), logged, and a fresh empty document takes its place,
// so no save is blocked by it and no record of another character is silently lost with it.
#include <optional>
#include <string>

#include "character/record/CharacterRecord.h"

namespace CC {

class CharacterFile {
public:
    static constexpr const char* FileName = "CharacterCustomizer.json";

    explicit CharacterFile(std::string path) : path_(std::move(path)) {}
    // The persistent data folder followed by "/CharacterCustomizer.json".
    static std::string DefaultPath();

    const std::string& Path() const { return path_; }
    bool Exists() const;
    // Writes a new empty document; logs "New JSON file created at " and the path.
    bool Create() const;
    // The document; nothing when the file is missing. A damaged file is set aside and read as a
    // new empty document (written at once).
    std::optional<CC_SaveData> Read() const;
    // Like Read, but creates the file first when it is missing.
    CC_SaveData ReadOrCreate() const;
    bool Write(const CC_SaveData& document) const;

private:
    CC_SaveData SetAside(const std::string& reason) const;

    std::string path_;
};

} // namespace CC
