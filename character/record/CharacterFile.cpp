/*
 * Keeps the character document in a main file and a backup, so that damage to one copy need not
 * lose the data. Read tries the main file, then the backup, and at last starts an empty document;
 * a file that fails validation goes to SetAside before any new text is written. Write sends the
 * same text to both paths, the main one first.
 */
#include "character/record/CharacterFile.h"

#include "engine/io/Application.h"
#include "engine/io/DamagedFiles.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

namespace CC {

std::string CharacterFile::DefaultPath() {
    return Engine::Application::PersistentDataPath() + "/" + FileName;
}

// The name follows path_, not the fixed constant: a file called "a.json" gets "a-Backup.json" in
// the same folder.
std::string CharacterFile::BackupPath() const {
    const std::string folder = Engine::Files::GetDirectoryName(path_);
    const std::string name = Engine::Files::GetFileNameWithoutExtension(path_) + "-Backup.json";
    return folder.empty() ? name : Engine::Files::Combine(folder, name);
}

// A backup alone counts as existing, which stops ReadOrCreate from writing an empty document over
// a copy that Read can still restore.
bool CharacterFile::Exists() const { return Engine::Files::Exists(path_) || Engine::Files::Exists(BackupPath()); }

bool CharacterFile::Create() const {
    if (!Write(CC_SaveData{})) return false;
    Engine::Debug::Log("New JSON file created at " + path_);
    return true;
}

std::optional<std::string> CharacterFile::ReadValidText(const std::string& path, std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    // Checked before the read, so an oversized file is not loaded into memory; exactly
    // MaxDocumentBytes still passes.
    if (const long long size = Engine::DamagedFiles::FileSize(path); size > MaxDocumentBytes)
        return fail("it holds " + std::to_string(size) + " bytes, more than any character document (" +
                    std::to_string(MaxDocumentBytes) + ")");
    auto text = Engine::Files::ReadAllText(path);
    if (!text) return fail("it could not be read (" + text.Error + ")");
    // Filled only to prove that the text parses; the caller gets the text itself.
    CC_SaveData document;
    std::string error;
    if (!ReadDocument(*text, document, &error)) return fail("it is not a character document (" + error + ")");
    return *text;
}

std::optional<CC_SaveData> CharacterFile::Read(Source* source) const {
    auto answer = [&](Source s, std::optional<CC_SaveData> document) {
        if (source) *source = s;
        return document;
    };
    // Reads one of the two files; false, with the reason, for a file that is not a document.
    auto readOne = [](const std::string& path, CC_SaveData& document, std::string& reason) {
        auto text = ReadValidText(path, &reason);
        return text && ReadDocument(*text, document);
    };
    const std::string backup = BackupPath();
    const bool mainThere = Engine::Files::Exists(path_);
    const bool backupThere = Engine::Files::Exists(backup);
    if (!mainThere && !backupThere) return answer(Source::Missing, std::nullopt);
    CC_SaveData document;
    std::string reason;
    if (mainThere) {
        if (readOne(path_, document, reason)) return answer(Source::Main, document);
        SetAside(path_, reason);
    }
    if (backupThere) {
        if (readOne(backup, document, reason)) {
            Engine::Debug::LogWarning("[CharacterCustomization] " + path_ + " was read from its backup " + backup);
            // Brings the main file back, and rewrites the backup with the same document. If this
            // write fails, the document already read is still returned.
            Write(document);
            return answer(Source::Backup, document);
        }
        SetAside(backup, reason);
    }
    Engine::Debug::LogError("[CharacterCustomization] No readable copy of " + path_ + " is left; a new document is started");
    // Reached only when at least one file existed and none could be read; with no file at all,
    // Missing was answered above and nothing was written.
    CC_SaveData fresh;
    Write(fresh);
    return answer(Source::Fresh, fresh);
}

CC_SaveData CharacterFile::ReadOrCreate() const {
    if (!Exists()) Create();
    // Read gives nothing only when neither file is there, for instance after Create failed to
    // write. The caller then gets an empty document held in memory only.
    if (auto document = Read()) return *document;
    return {};
}

// The result speaks for the main file: a failed backup only logs a warning. When the main write
// fails, the backup is not touched and keeps its earlier text.
bool CharacterFile::Write(const CC_SaveData& document) const {
    const std::string text = WriteDocument(document);
    if (!Engine::Files::WriteAllText(path_, text)) {
        Engine::Debug::LogError("[CharacterCustomization] Could not write " + path_);
        return false;
    }
    if (const Engine::IoStatus status = Engine::Files::WriteAllText(BackupPath(), text); !status)
        Engine::Debug::LogWarning("[CharacterCustomization] Could not write the backup: " + status.Error);
    return true;
}

void CharacterFile::SetAside(const std::string& path, const std::string& reason) const {
    auto kept = Engine::DamagedFiles::MoveAside(path);
    if (kept)
        Engine::Debug::LogError("[CharacterCustomization] " + path + " was kept as " + *kept + " because " + reason);
    else
        Engine::Debug::LogError("[CharacterCustomization] " + path + " could not be kept aside (" + reason + "): " + kept.Error);
}

} // namespace CC
