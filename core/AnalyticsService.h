#pragma once
// The one entry point through which the game reports to the analytics service. Static: callers
// in every subsystem call it directly. Main thread only.
#include <string>

namespace Platform {
class AnalyticsBackend;
}

class AnalyticsService {
public:
    static void Initialize();
    // Each writes "[Analytics] Sending event: <id>".
    static void LogDesign(const std::string& eventName);
    static void LogDesign(const std::string& eventName, float value);
    static void LogProgressionStart(const std::string& level);
    static void LogProgressionComplete(const std::string& level);
    static void LogProgressionFail(const std::string& level);
    // Item type "default".
    static void LogResourceSpent(const std::string& currency, int amount, const std::string& itemId);
    static void LogResourceEarned(const std::string& currency, int amount, const std::string& source);

    // Not owned; must outlive its use. nullptr returns to the built-in recording backend.
    static void SetBackend(Platform::AnalyticsBackend* backend);
    static Platform::AnalyticsBackend& Backend();
};
