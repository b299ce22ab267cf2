#pragma once
// The task progress file in the persistent data folder and its backup beside it.
//
// The main file is written atomically (a torn write leaves the previous file), then the backup gets
// the same text. A main file that cannot be read or parsed is answered from the backup. The copy
// shipped in the streamed assets is read-only content: it is only the starting progress of a player
// who has neither file, and it is never written. An entry whose members are not of their types
// makes its file unreadable (the log names the entry and the member), and an unreadable main file
// is copied aside as "TaskProgress.json.damaged" before the next save replaces it.
#include <string>
#include <vector>

#include "meta/tasks/TaskData.h"

enum class TaskProgressSource {
    Main,     // the main file
    Backup,   // the main file was missing or damaged; the backup answered
    Shipped,  // neither file: the shipped starting progress (now copied to the main file)
    None,     // nothing anywhere: a fresh player
    Failed,   // files exist but none could be read: the entries are empty and must not replace them
};

class TaskJsonSerializer {
public:
    static constexpr const char* DamagedSuffix = ".damaged";

    static std::string MainPath(const std::string& fileName);
    static std::string BackupPath(const std::string& fileName);
    static std::string StreamedPath(const std::string& fileName);

    // The text written for the list: indented, null and default members left out, colours whole.
    static std::string Serialize(const std::vector<TaskData>& entries);

    // False when the main file could not be written (the backup is then left as it was).
    // With `writeBackup` false only the main file is written.
    static bool SaveTaskProgress(const std::vector<TaskData>& entries, const std::string& fileName,
                                 bool writeBackup = true);
    // Never throws; `source` says where the entries came from.
    static std::vector<TaskData> LoadTaskProgress(const std::string& fileName, TaskProgressSource* source = nullptr);
};
