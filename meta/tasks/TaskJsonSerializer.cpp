/*
 * Stores task lists as JSON text in the persistent data folder, with a backup, and finds the best
 * readable copy when loading. Loading tries the main file, then the backup, and turns to the
 * shipped copy only when neither exists. Reading is strict throughout, so one bad task member
 * makes a whole file count as unreadable. The reported source lets the caller tell a fresh player
 * from one whose files are damaged.
 */
#include "meta/tasks/TaskJsonSerializer.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/format/JsonWriter.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

namespace {

// Built once, on the first call. Colours are exempt from leaving out defaults because
// ColorFromJson reads a missing channel as 1: black without its zero channels would come back
// white.
const Engine::JsonWriterSettings& Settings() {
    static const Engine::JsonWriterSettings settings = [] {
        Engine::JsonWriterSettings s;
        s.NullValues = Engine::NullValueHandling::Ignore;
        s.DefaultValues = Engine::DefaultValueHandling::Ignore;
        s.WrittenByConverter = IsTaskColorObject;
        return s;
    }();
    return settings;
}

// Far beyond what the game writes for its tasks; such a file is refused unread.
constexpr std::uintmax_t MaxFileBytes = 4 * 1024 * 1024;

// Entries of one file; false (with the reason) when it cannot be read, is not a task list or has
// an entry whose members are not of their types.
bool ReadEntries(const std::string& path, std::vector<TaskData>& entries, std::string& error) {
    std::error_code sizeError;
    // A failed size query is not treated as an error here; the read that follows reports the
    // problem. A file of exactly 4194304 bytes is still accepted.
    if (const auto size = std::filesystem::file_size(path, sizeError); !sizeError && size > MaxFileBytes) {
        error = "the file holds " + std::to_string(size) + " bytes, more than task progress can";
        return false;
    }
    auto text = Engine::Files::ReadAllText(path);
    if (!text) {
        error = text.Error;
        return false;
    }
    nlohmann::ordered_json doc;
    if (!Engine::JsonWriter::TryParse(*text, doc, &error)) return false;
    // Strict, so a damaged value sends the load on to the backup and does not quietly become a
    // default.
    return TasksFromJson(doc, entries, &error, true);
}

// The unreadable file as it was, beside it, before a save writes over it.
void KeepAside(const std::string& path) {
    // The original stays in place, and a failed copy is only logged, so loading can go on to the
    // backup.
    const std::string aside = path + TaskJsonSerializer::DamagedSuffix;
    if (const Engine::IoStatus kept = Engine::Files::Copy(path, aside, true); !kept)
        Engine::Debug::LogError("[TaskJsonSerializer] Could not keep " + path + " aside: " + kept.Error);
    else
        Engine::Debug::LogWarning("[TaskJsonSerializer] The unreadable " + path + " is kept as " + aside);
}

} // namespace

std::string TaskJsonSerializer::MainPath(const std::string& fileName) {
    return Engine::Files::Combine(Engine::Application::PersistentDataPath(), fileName);
}

// The ending is fixed: "TaskProgress.json" gives "TaskProgress-Backup.json". Names that differ
// only in their extension would share one backup.
std::string TaskJsonSerializer::BackupPath(const std::string& fileName) {
    return Engine::Files::Combine(Engine::Application::PersistentDataPath(),
                                  Engine::Files::GetFileNameWithoutExtension(fileName) + "-Backup.json");
}

std::string TaskJsonSerializer::StreamedPath(const std::string& fileName) {
    return Engine::Files::Combine(Engine::Application::StreamingAssetsPath(), fileName);
}

std::string TaskJsonSerializer::Serialize(const std::vector<TaskData>& entries) {
    return Engine::JsonWriter::Write(TasksToJson(entries), Settings());
}

bool TaskJsonSerializer::SaveTaskProgress(const std::vector<TaskData>& entries, const std::string& fileName,
                                          bool writeBackup) {
    // Serialized once, so both files receive the same text.
    const std::string text = Serialize(entries);
    const std::string main = MainPath(fileName);
    Engine::Files::CreateDirectory(Engine::Application::PersistentDataPath());
    // Returning here keeps the backup at the last text that was saved, in case the main file is
    // now unusable.
    if (const Engine::IoStatus status = Engine::Files::WriteAllText(main, text); !status) {
        Engine::Debug::LogError("[TaskJsonSerializer] Error saving task progress: " + status.Error);
        return false;
    }
    if (!writeBackup) return true;
    const std::string backup = BackupPath(fileName);
    if (const Engine::IoStatus status = Engine::Files::WriteAllText(backup, text); !status) {
        Engine::Debug::LogWarning("[TaskJsonSerializer] Failed to save the backup: " + status.Error);
        // Still a success, because the result speaks for the main file alone.
        return true;
    }
    Engine::Debug::Log("[TaskJsonSerializer] Successfully saved " + std::to_string(entries.size()) +
                       " task progress entries to " + main + " and " + backup);
    return true;
}

std::vector<TaskData> TaskJsonSerializer::LoadTaskProgress(const std::string& fileName, TaskProgressSource* source) {
    // Each return goes through here, so a caller that passed `source` gets it set on every path.
    auto answer = [&](TaskProgressSource s, std::vector<TaskData> entries) {
        if (source) *source = s;
        return entries;
    };
    const std::string main = MainPath(fileName);
    const std::string backup = BackupPath(fileName);
    std::vector<TaskData> entries;
    std::string error;
    // Both are tested before any reading, because the check further down must tell damaged files
    // from absent ones.
    const bool mainExists = Engine::Files::Exists(main);
    const bool backupExists = Engine::Files::Exists(backup);
    if (mainExists) {
        if (ReadEntries(main, entries, error)) return answer(TaskProgressSource::Main, std::move(entries));
        Engine::Debug::LogError("[TaskJsonSerializer] Error loading task progress: " + error);
        KeepAside(main);
    }
    if (backupExists) {
        // `entries` is still empty after a failed main file, as TasksFromJson fills it only on
        // success. The main file is not repaired here; it stays until the next save.
        if (ReadEntries(backup, entries, error)) {
            Engine::Debug::LogWarning("[TaskJsonSerializer] Loaded " + fileName + " from its backup " + backup);
            return answer(TaskProgressSource::Backup, std::move(entries));
        }
        Engine::Debug::LogError("[TaskJsonSerializer] Error loading task progress: " + error);
    }
    // Must come before the shipped copy is tried. Otherwise starting progress would be written
    // over a main file that exists but could not be read.
    if (mainExists || backupExists) return answer(TaskProgressSource::Failed, {});

    const std::string streamed = StreamedPath(fileName);
    if (Engine::Files::Exists(streamed)) {
        Engine::Debug::Log("[TaskJsonSerializer] Loading " + fileName + " from StreamingAssets...");
        auto text = Engine::Files::ReadAllText(streamed);
        nlohmann::ordered_json doc;
        if (text && Engine::JsonWriter::TryParse(*text, doc, &error) && TasksFromJson(doc, entries, &error, true)) {
            Engine::Files::CreateDirectory(Engine::Application::PersistentDataPath());
            // The text is copied as read, not serialized again. A failed copy only warns: the
            // entries are already in hand, and the next load can use the shipped file again.
            if (const Engine::IoStatus status = Engine::Files::WriteAllText(main, *text); !status)
                Engine::Debug::LogWarning("[TaskJsonSerializer] Could not copy the starting progress: " + status.Error);
            return answer(TaskProgressSource::Shipped, std::move(entries));
        }
        Engine::Debug::LogError("[TaskJsonSerializer] Error loading task progress: " + (text ? error : text.Error));
        // An unreadable shipped file is reported like an absent one, since there is no player
        // progress to protect.
        return answer(TaskProgressSource::None, {});
    }
    Engine::Debug::LogWarning("[TaskJsonSerializer] " + fileName + " not found, returning empty list");
    return answer(TaskProgressSource::None, {});
}
