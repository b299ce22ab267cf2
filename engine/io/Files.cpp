/*
 * Reads, writes, moves, lists and cleans up files with POSIX calls and the non-throwing forms of
 * std::filesystem, turning errors into messages built by Failed. Writes meet in WriteAllBytes,
 * which fills a temporary file and renames it over the target; WriteAllText and Copy go through
 * it, and Move does so when a plain rename cannot cross file systems. The temporary names carry
 * the writer's process id, which RemoveStaleTemporaryFiles later reads back to tell abandoned
 * files from live ones. The only shared state is the fault hook, under its mutex, and an atomic
 * name counter.
 */
#include "engine/io/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Engine {
namespace {

std::mutex faultMutex;
Files::WriteFault writeFault;

// Works on a copy of the hook, so SetWriteFault may replace it while this call is still running.
// With no hook set the answer is false.
bool InjectedFault(Files::WriteStage stage, const std::string& path) {
    Files::WriteFault fault;
    {
        std::lock_guard lock(faultMutex);
        fault = writeFault;
    }
    // Called outside the lock, so a hook may itself touch files.
    return fault && fault(stage, path);
}

std::string SystemError(int error) { return std::error_code(error, std::generic_category()).message(); }

// Gives messages of the form "Cannot open 'a/b.json': No such file or directory".
std::string Failed(std::string_view what, const std::string& path, const std::string& reason) {
    return std::string(what) + " '" + path + "': " + reason;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Writes the whole buffer, resuming after partial writes and signals.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        // If 60 of 100 bytes were taken, the next round starts at byte 60 with 40 left.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A rename changes the folder's entry, so the folder itself must be synced for the new name to
// survive a power loss. A path without a separator has an empty folder part, which stands for the
// current directory.
void SyncFolderOf(const std::string& path) {
    std::string folder = Files::GetDirectoryName(path);
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // best effort: the rename itself has already happened
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// The name stays in the target's folder, since rename works only within one file system. The
// process id separates processes and the counter separates threads and repeated writes: the first
// write of "save.json" in process 412 uses "save.json.tmp-412-0". TemporaryWriterOf parses this
// form, so the two must change together.
std::string TemporaryPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

bool AllDigits(std::string_view text) {
    // Any number of 18 digits fits in a long long, so the std::stoll in TemporaryWriterOf cannot
    // throw for being out of range.
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id when `name` is one of our temporary names, otherwise -1.
long long TemporaryWriterOf(std::string_view name) {
    // Searches from the end because the target's own name may contain the mark:
    // "a.tmp-1-2.tmp-412-7" yields 412. A mark at position 0 has no target name before it and is
    // rejected.
    const auto mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return -1;
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1))) return -1;
    return std::stoll(std::string(rest.substr(0, dash)));
}

bool ProcessIsRunning(long long pid) {
    // kill gives zero and negative ids a special meaning (process groups), and an id too large for
    // pid_t would change in the cast, so both are ruled out first.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but
    // may not be signalled by us, so it still counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

IoResult<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path) {
    using Result = IoResult<std::vector<std::uint8_t>>;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result::Failure(Failed("Cannot open", path, SystemError(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = errno;
        ::close(fd);
        return Result::Failure(Failed("Cannot read", path, S_ISDIR(info.st_mode) ? "is a directory" : SystemError(error)));
    }
    std::vector<std::uint8_t> bytes;
    // The reported size is only a hint for the allocation. The loop reads until end of file, so a
    // file that grows or shrinks meanwhile, or that reports size 0 although it has content, is
    // still read to its end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            int error = errno;
            ::close(fd);
            return Result::Failure(Failed("Cannot read", path, SystemError(error)));
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return Result::Success(std::move(bytes));
}

IoResult<std::string> Files::ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    if (!bytes) return IoResult<std::string>::Failure(std::move(bytes.Error));
    const auto& raw = *bytes.Value;
    // A UTF-8 byte-order mark is not part of the text (editors on other systems add one).
    std::size_t skip = raw.size() >= 3 && raw[0] == 0xEF && raw[1] == 0xBB && raw[2] == 0xBF ? 3 : 0;
    return IoResult<std::string>::Success(std::string(raw.begin() + skip, raw.end()));
}

// The order matters: the data is synced before the rename, so the target's name does not come to
// refer to bytes that are not yet on storage. Until the rename the target is untouched, and a
// failure before it only costs the temporary file.
IoStatus Files::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return IoStatus::Failure("Cannot write '': empty path");
    const std::string temporary = TemporaryPathFor(path);
    // Shared exit for failures once the temporary name is ours: closes the descriptor if one is
    // open (-1 means none), removes the temporary file and builds the message. An error of 0 marks
    // an injected fault. The error arrives by value, so close and unlink cannot disturb it.
    auto fail = [&](int fd, std::string_view what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return IoStatus::Failure(Failed(what, path, error ? SystemError(error) : "injected fault"));
    };

    if (InjectedFault(WriteStage::Create, path)) return fail(-1, "Cannot create", 0);
    // O_EXCL refuses a name that already exists. That failure returns directly instead of through
    // fail, which would unlink a file this call did not create.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return IoStatus::Failure(Failed("Cannot create", path, SystemError(errno)));

    int error = 0;
    if (InjectedFault(WriteStage::Write, path)) return fail(fd, "Cannot write", 0);
    if (!WriteFully(fd, bytes.data(), bytes.size(), error)) return fail(fd, "Cannot write", error);
    if (InjectedFault(WriteStage::Sync, path)) return fail(fd, "Cannot sync", 0);
    if (::fsync(fd) != 0) return fail(fd, "Cannot sync", errno);
    // Close can report a late write error, so it is checked before the rename. The descriptor is
    // not closed a second time, as its number may already belong to another thread's file; hence
    // -1.
    if (::close(fd) != 0) return fail(-1, "Cannot write", errno);
    if (InjectedFault(WriteStage::Rename, path)) return fail(-1, "Cannot replace", 0);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(-1, "Cannot replace", errno);
    // The new content is already in place, so a folder that cannot be synced does not turn the
    // result into a failure.
    SyncFolderOf(path);
    return IoStatus::Success();
}

IoStatus Files::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool Files::Exists(const std::string& path) {
    // Passing an error_code selects the overload that does not throw; a path that cannot be
    // examined gives false. Links are followed, so a link to a regular file counts as one.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

IoStatus Files::Delete(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself rather than its target, so a link to a folder is unlinked and the
    // folder stays.
    auto status = fs::symlink_status(path, ec);
    if (ec || status.type() == fs::file_type::not_found) return IoStatus::Success();
    if (status.type() == fs::file_type::directory) return IoStatus::Failure(Failed("Cannot delete", path, "is a directory"));
    // ENOENT here means the file vanished after the check above, which is the outcome the caller
    // wanted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return IoStatus::Failure(Failed("Cannot delete", path, SystemError(errno)));
    return IoStatus::Success();
}

// Moves regular files only: a folder as source is reported as "no such file". An existing folder
// as target is refused even with overwrite.
IoStatus Files::Move(const std::string& from, const std::string& to, bool overwrite) {
    if (!Exists(from)) return IoStatus::Failure(Failed("Cannot move", from, "no such file"));
    if (!overwrite && Exists(to)) return IoStatus::Failure(Failed("Cannot move to", to, "file exists"));
    if (DirectoryExists(to)) return IoStatus::Failure(Failed("Cannot move to", to, "is a directory"));
    if (::rename(from.c_str(), to.c_str()) == 0) {
        SyncFolderOf(to);
        return IoStatus::Success();
    }
    // EXDEV is how rename reports that the two paths lie on different file systems; other errors
    // are final.
    if (errno != EXDEV) return IoStatus::Failure(Failed("Cannot move", from, SystemError(errno)));
    // Another file system: copy (atomically) and only then remove the source.
    IoStatus copied = Copy(from, to, true);
    if (!copied) return copied;
    // If this removal fails, the caller gets a failure although the target is complete, and both
    // files exist.
    return Delete(from);
}

// Holds the whole file in memory between reading and writing. The result is a newly created file,
// so it does not take over the source's permissions.
IoStatus Files::Copy(const std::string& from, const std::string& to, bool overwrite) {
    if (!overwrite && Exists(to)) return IoStatus::Failure(Failed("Cannot copy to", to, "file exists"));
    auto bytes = ReadAllBytes(from);
    if (!bytes) return IoStatus::Failure(std::move(bytes.Error));
    return WriteAllBytes(to, *bytes.Value);
}

IoStatus Files::CreateDirectory(const std::string& path) {
    if (path.empty()) return IoStatus::Failure("Cannot create directory '': empty path");
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return IoStatus::Failure(Failed("Cannot create directory", path, ec.message()));
    if (!DirectoryExists(path)) return IoStatus::Failure(Failed("Cannot create directory", path, "a file is in the way"));
    return IoStatus::Success();
}

IoStatus Files::DeleteDirectory(const std::string& path, bool recursive) {
    std::error_code ec;
    if (!DirectoryExists(path)) return IoStatus::Success();
    if (recursive) fs::remove_all(path, ec);
    else fs::remove(path, ec);
    if (ec) return IoStatus::Failure(Failed("Cannot delete directory", path, ec.message()));
    return IoStatus::Success();
}

namespace {
std::vector<std::string> ListEntries(const std::string& folder, bool wantFiles, std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    // Advances with increment(ec), because the iterator's ++ throws on error.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        bool match = wantFiles ? it->is_regular_file(typeError) : it->is_directory(typeError);
        if (!match) continue;
        std::string name = it->path().filename().string();
        // The length test comes first to keep the subtraction from wrapping. For "a.json" and
        // ".json" the comparison starts at 6 - 5 = 1 and matches; an empty suffix matches every
        // name.
        if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    for (auto& name : names) name = Files::Combine(folder, name);
    return names;
}
} // namespace

std::vector<std::string> Files::ListFiles(const std::string& folder, std::string_view suffix) {
    return ListEntries(folder, true, suffix);
}

std::vector<std::string> Files::ListDirectories(const std::string& folder) { return ListEntries(folder, false, {}); }

std::vector<std::string> Files::RemoveStaleTemporaryFiles(const std::string& folder) {
    std::vector<std::string> removed;
    if (!DirectoryExists(folder)) return removed;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // is_regular_file follows links, so links are excluded separately.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        const long long writer = TemporaryWriterOf(it->path().filename().string());
        // An id reused by a newer process looks alive, so its file is kept until a later call
        // finds that process gone.
        if (writer < 0 || writer == ::getpid() || ProcessIsRunning(writer)) continue;
        const std::string path = it->path().string();
        if (::unlink(path.c_str()) == 0) removed.push_back(path);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

std::string Files::Combine(std::string_view first, std::string_view second) {
    if (second.empty()) return std::string(first);
    if (first.empty() || IsSeparator(second.front())) return std::string(second);
    std::string joined(first);
    if (!IsSeparator(joined.back())) joined += '/';
    joined += second;
    return joined;
}

std::string Files::Combine(std::string_view first, std::string_view second, std::string_view third) {
    // Joins left to right, so a rooted third part replaces both earlier ones.
    return Combine(Combine(first, second), third);
}

std::string Files::GetFileName(std::string_view path) {
    auto cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string Files::GetFileNameWithoutExtension(std::string_view path) {
    std::string name = GetFileName(path);
    auto dot = name.find_last_of('.');
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".json" gives an empty name.
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string Files::GetExtension(std::string_view path) {
    std::string name = GetFileName(path);
    auto dot = name.find_last_of('.');
    // A trailing dot, as in "name.", is no extension.
    if (dot == std::string::npos || dot + 1 == name.size()) return {};
    return name.substr(dot);
}

std::string Files::GetDirectoryName(std::string_view path) {
    auto cut = path.find_last_of("/\\");
    if (cut == std::string_view::npos) return {};
    // Keeps the root for paths such as "/a", where the part before the separator would be empty.
    if (cut == 0) return "/";
    return std::string(path.substr(0, cut));
}

void Files::SetWriteFault(WriteFault fault) {
    std::lock_guard lock(faultMutex);
    // A write already under way meets the new hook at its next stage, since each stage fetches it
    // afresh.
    writeFault = std::move(fault);
}

} // namespace Engine
