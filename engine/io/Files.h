#pragma once
// File access for game code. Nothing here throws: every failure comes back as a value with the
// path and the system's reason, so a full disk or a missing folder never unwinds through the game.
//
// Writes are atomic: the bytes go to a temporary file beside the target, are synced to storage and
// then renamed over it, so a crash or a failure mid-way leaves either the old file or the new one,
// never a torn mix. Safe to call from worker threads.
#include "engine/io/IoResult.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Files {
public:
    static IoResult<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
    // The bytes as text, without a leading UTF-8 byte-order mark.
    static IoResult<std::string> ReadAllText(const std::string& path);

    // The folder must exist; it is not created here.
    static IoStatus WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    static IoStatus WriteAllText(const std::string& path, std::string_view text);

    // True for an existing regular file (a folder of that name is not a file).
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Removing a file that is not there succeeds; removing a folder this way fails.
    static IoStatus Delete(const std::string& path);
    // Fails when the target exists and `overwrite` is false. Works across file systems.
    static IoStatus Move(const std::string& from, const std::string& to, bool overwrite = false);
    static IoStatus Copy(const std::string& from, const std::string& to, bool overwrite = false);
    // Creates the folder and any missing parents; an existing folder succeeds.
    static IoStatus CreateDirectory(const std::string& path);
    static IoStatus DeleteDirectory(const std::string& path, bool recursive);
    // Full paths of the regular files directly in `folder` whose names end with `suffix`
    // (all files when empty), sorted by name so callers see a stable order. Empty on error.
    static std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix = {});
    static std::vector<std::string> ListDirectories(const std::string& folder);

    // Removes, in `folder` and the folders under it (links to folders are not followed), the
    // temporary files that atomic writes of a process that is gone left behind when it was killed
    // mid-write ("<target>.tmp-<pid>-<n>"). Files of this process and of processes still running are
    // kept, and so is every other file. Returns the paths removed, sorted.
    static std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder);

    // Path joining with '/': a rooted second part replaces the first, an empty part is skipped,
    // and no separator is doubled ("a/" + "b" is "a/b").
    static std::string Combine(std::string_view first, std::string_view second);
    static std::string Combine(std::string_view first, std::string_view second, std::string_view third);
    static std::string GetFileName(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
    // With the dot (".json"), or empty.
    static std::string GetExtension(std::string_view path);
    // Everything before the last separator, or empty when there is none.
    static std::string GetDirectoryName(std::string_view path);

    // Fault injection for tests: the hook is asked before each step of an atomic write and
    // fails that step by returning true. Pass an empty function to remove it.
    enum class WriteStage { Create, Write, Sync, Rename };
    using WriteFault = std::function<bool(WriteStage stage, const std::string& targetPath)>;
    static void SetWriteFault(WriteFault fault);
};

} // namespace Engine
