#pragma once
// The engine's log: every line the game writes goes through here, so tests can read it back.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogType {
    Debug,    // developer detail; the console shows it only when verbose
    Info,
    Warning,
    Error,
};

struct LogEntry {
    LogType type = LogType::Info;
    std::string message;
    // Identity only, never dereferenced by the log: the object may be gone by the time a test reads it.
    const Object* context = nullptr;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Static facade, callable from any thread (worker-thread file work logs too).
class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogInfo(std::string_view message, const Object* context = nullptr) { Log(message, context); }
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogDebug(std::string_view message, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    // Sinks are not owned; a sink must be removed before it is destroyed.
    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);

    // The console sink is installed by default; tests and the command can silence it.
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();
    static void SetConsoleVerbose(bool verbose);
};

// Collects every line while it lives; the usual way a test checks what was logged.
class CapturingLogSink final : public ILogSink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(const LogEntry& entry) override;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogType type) const;
    // True when some line of the given type (any type when omitted) equals `message` exactly.
    bool Has(std::string_view message) const;
    bool Has(LogType type, std::string_view message) const;
    // True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogType type, std::string_view fragment) const;
    std::size_t Count(LogType type) const;
    std::size_t Size() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

} // namespace Engine
