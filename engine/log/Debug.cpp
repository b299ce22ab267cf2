/*
 * Passes each log line to the console and to the registered sinks. One process-wide state holds
 * the settings and the sink list, and its mutex guards every access to them. Debug::Write is the
 * single path for all levels: it copies that state under the lock, then does the output with the
 * lock released. CapturingLogSink is a sink that registers itself for its lifetime and keeps the
 * entries under a mutex of its own, so its queries can run while other threads log.
 */
#include "engine/log/Debug.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Raw pointers in registration order, which is also the order of delivery.
    std::vector<ILogSink*> sinks;
    bool console = true;
    bool verbose = false;
};

LogState& State() {
    // Created on first use, so logging from another file's static initialiser works.
    static LogState state;
    return state;
}

void WriteConsole(const LogEntry& entry, bool verbose) {
    const char* tag = "";
    FILE* out = stdout;
    switch (entry.type) {
    case LogType::Debug:
        // Drops the line for the console only; sinks still receive debug entries when verbose is
        // off.
        if (!verbose) return;
        tag = "[debug] ";
        break;
    case LogType::Info: break;
    case LogType::Warning: tag = "[warning] "; out = stderr; break;
    case LogType::Error: tag = "[error] "; out = stderr; break;
    }
    std::fprintf(out, "%s%s\n", tag, entry.message.c_str());
    // Flushed after every line, so the last messages are already out if the process dies right
    // afterwards.
    std::fflush(out);
}

} // namespace

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    LogEntry entry{type, std::string(message), context};
    auto& state = State();
    std::vector<ILogSink*> sinks;
    bool console = false;
    bool verbose = false;
    {
        // Only the copying happens under the lock. The mutex is not recursive, so a sink that
        // called AddSink or RemoveSink from its Write would deadlock if the lock were still held
        // during delivery.
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        console = state.console;
        verbose = state.verbose;
    }
    if (console) WriteConsole(entry, verbose);
    for (auto* sink : sinks) sink->Write(entry);
}

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Info, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { Write(LogType::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }
void Debug::LogDebug(std::string_view message, const Object* context) { Write(LogType::Debug, message, context); }

void Debug::AddSink(ILogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Adding a sink twice has no effect, so it gets each entry once and a single RemoveSink is
    // enough.
    if (std::find(state.sinks.begin(), state.sinks.end(), sink) == state.sinks.end()) state.sinks.push_back(sink);
}

void Debug::RemoveSink(ILogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Debug::SetConsoleEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

bool Debug::IsConsoleEnabled() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.console;
}

void Debug::SetConsoleVerbose(bool verbose) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.verbose = verbose;
}

// Members are constructed before this body runs, so entries from other threads can be stored as
// soon as the sink is registered.
CapturingLogSink::CapturingLogSink() { Debug::AddSink(this); }
// The body runs before the members are destroyed, so the pointer leaves the list while mutex_ and
// entries_ still exist.
CapturingLogSink::~CapturingLogSink() { Debug::RemoveSink(this); }

void CapturingLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

// Returns a copy made under the lock; later log lines do not alter it.
std::vector<LogEntry> CapturingLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> CapturingLogSink::Messages(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.type == type) out.push_back(e.message);
    return out;
}

bool CapturingLogSink::Has(std::string_view message) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.message == message; });
}

bool CapturingLogSink::Has(LogType type, std::string_view message) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.type == type && e.message == message; });
}

// An empty fragment is found in any string, so it matches as soon as one entry exists.
bool CapturingLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

// Type and fragment must match in the same entry: an error "disk full" and a warning "retry" do
// not satisfy (Error, "retry").
bool CapturingLogSink::Contains(LogType type, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.type == type && e.message.find(fragment) != std::string::npos;
    });
}

std::size_t CapturingLogSink::Count(LogType type) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.type == type; }));
}

std::size_t CapturingLogSink::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace Engine
