#pragma once
// The remote-configuration service: a fetch brings the current values of the application
// configuration and activates them; typed getters answer from the active values, with a default
// for a missing key or a value of another type. Keys are plain names ("IsGameUpdating",
// "ShowUpdateInfo", "GameUpdateInfo", "ExclusiveCars").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tasks/Task.h"

namespace Platform {

enum class ConfigRequestStatus { None, Pending, Success, Failed };
enum class ConfigOrigin { Default, Cached, Remote };

struct ConfigResponse {
    ConfigRequestStatus RequestStatus = ConfigRequestStatus::None;
    ConfigOrigin RequestOrigin = ConfigOrigin::Default;
    std::string Error; // empty on success
};

class RemoteConfig {
public:
    using FetchCompletedHandler = std::function<void(const ConfigResponse&)>;

    virtual ~RemoteConfig() = default;

    // Fetches and activates. The task faults only for a broken request; a refused fetch completes
    // with status Failed. FetchCompleted is raised (main thread) with the same response.
    virtual Engine::Task<ConfigResponse> FetchConfigsAsync() = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::vector<std::string> GetKeys() const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue = false) const = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0) const = 0;
    int GetInt(const std::string& key, int defaultValue = 0) const {
        return static_cast<int>(GetLong(key, defaultValue));
    }
    virtual double GetDouble(const std::string& key, double defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    // The value as compact JSON text (a JSON-valued key, or a string holding JSON is given as is).
    virtual std::string GetJson(const std::string& key, const std::string& defaultValue = "{}") const = 0;

    std::uint64_t AddFetchCompletedListener(FetchCompletedHandler handler);
    void RemoveFetchCompletedListener(std::uint64_t id);

protected:
    void RaiseFetchCompleted(const ConfigResponse& response);

private:
    std::vector<std::pair<std::uint64_t, FetchCompletedHandler>> listeners_;
    std::uint64_t lastId_ = 0;
};

} // namespace Platform
