#pragma once
// The embedded remote configuration: the "server side" values come from code or from a JSON file
// (an object of key to value, as the `vantor` command passes it); a fetch copies them into the
// active values. Tests script the fetch: it may answer late, be refused, or never answer.
#include <memory>
#include <string>

#include "platform/RemoteConfig.h"

namespace Platform {

enum class FetchBehaviour { Answer, Fail, NeverAnswer };

class LocalRemoteConfig final : public RemoteConfig {
public:
    LocalRemoteConfig();
    ~LocalRemoteConfig() override;

    // The values the next fetch brings.
    void SetRemoteValue(const std::string& key, const nlohmann::json& value);
    void RemoveRemoteValue(const std::string& key);
    // Replaces the remote values by the object in the file; false (and a logged error) when the
    // file is missing or not a JSON object, leaving the values as they were.
    bool LoadRemoteValuesFromFile(const std::string& path);
    bool LoadRemoteValuesFromText(const std::string& jsonText);

    // Fetch scripting; `delayMs` waits on the engine's unscaled Delay first.
    void SetFetchBehaviour(FetchBehaviour behaviour, int delayMs = 0, std::string error = "Fetch failed");
    int FetchCount() const { return fetchCount_; }

    Engine::Task<ConfigResponse> FetchConfigsAsync() override;
    bool HasKey(const std::string& key) const override;
    std::vector<std::string> GetKeys() const override;
    bool GetBool(const std::string& key, bool defaultValue = false) const override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0) const override;
    double GetDouble(const std::string& key, double defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    std::string GetJson(const std::string& key, const std::string& defaultValue = "{}") const override;

private:
    struct State;
    Engine::Task<ConfigResponse> DelayedFetch(int delayMs);
    ConfigResponse Complete();

    std::unique_ptr<State> state_;
    FetchBehaviour behaviour_ = FetchBehaviour::Answer;
    int delayMs_ = 0;
    std::string error_;
    int fetchCount_ = 0;
};

} // namespace Platform
