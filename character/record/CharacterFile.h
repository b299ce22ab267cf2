#pragma once
// The character document on disk, with a backup copy "CharacterCustomizer-Backup.json" beside it:
// every write is a whole-file rewrite of the document, indented, into both. The items bought with
// coins live only here (and, signed in, in the backend copy), so a file that is not a valid
// document is never written over: it is moved aside next to the file (its name followed by ".bad",
// then ".bad.1", ...), logged, and the backup is read in its place; only when the backup cannot be
// read either does a fresh empty document start. A file far larger than any document is refused
// unread.
#include <optional>
#include <string>

#include "character/record/CharacterRecord.h"

namespace CC {

class CharacterFile {
public:
    static constexpr const char* FileName = "CharacterCustomizer.json";
    static constexpr const char* BackupFileName = "CharacterCustomizer-Backup.json";
    // Several characters of a few kilobytes each: anything this large is not a document.
    static constexpr long long MaxDocumentBytes = 1 << 20;

    // Where a read document came from.
    enum class Source { Missing, Main, Backup, Fresh };

    explicit CharacterFile(std::string path) : path_(std::move(path)) {}
    // The persistent data folder followed by "/CharacterCustomizer.json".
    static std::string DefaultPath();

    const std::string& Path() const { return path_; }
    // The backup beside the file: its name without ".json", then "-Backup.json".
    std::string BackupPath() const;
    // The document or its backup is there.
    bool Exists() const;
    // Writes a new empty document; logs "New JSON file created at " and the path.
    bool Create() const;
    // The document; nothing when neither file is there. A damaged file is set aside and the backup
    // read instead (and written back as the document); with no readable backup a new empty
    // document is started (written at once). `source` says which of these it was.
    std::optional<CC_SaveData> Read(Source* source = nullptr) const;
    // Like Read, but creates the file first when it is missing.
    CC_SaveData ReadOrCreate() const;
    // Writes the document, then its backup.
    bool Write(const CC_SaveData& document) const;
    // The document's text when the file holds a valid document; nothing otherwise (`reason` says why).
    static std::optional<std::string> ReadValidText(const std::string& path, std::string* reason = nullptr);

private:
    void SetAside(const std::string& path, const std::string& reason) const;

    std::string path_;
};

} // namespace CC
