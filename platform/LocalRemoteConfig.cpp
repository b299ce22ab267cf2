/*
 * Keeps two sets of configuration values: the remote ones, which setters and loaders change, and
 * the active ones, which the getters read. Only a successful fetch copies remote over active, so a
 * changed value stays invisible until then. FetchConfigsAsync picks the scripted behaviour, and
 * both immediate and delayed answers end in Complete, which also raises the completion event.
 */
#include "platform/LocalRemoteConfig.h"

#include <any>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/format/JsonWriter.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/Waits.h"

namespace Platform {

struct LocalRemoteConfig::State {
    nlohmann::json remote = nlohmann::json::object();
    nlohmann::json active = nlohmann::json::object();
    std::vector<Engine::TaskCompletionSource<ConfigResponse>> neverAnswered;
    // Carries no data; its lifetime tells a waiting DelayedFetch whether this object still exists.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

LocalRemoteConfig::LocalRemoteConfig() : state_(std::make_unique<State>()) {}
LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::SetRemoteValue(const std::string& key, const nlohmann::json& value) { state_->remote[key] = value; }
void LocalRemoteConfig::RemoveRemoteValue(const std::string& key) { state_->remote.erase(key); }

bool LocalRemoteConfig::LoadRemoteValuesFromText(const std::string& jsonText) {
    // Parsed into a local first, so bad text leaves the remote values untouched.
    nlohmann::json doc;
    std::string error;
    if (!Engine::JsonWriter::TryParse(jsonText, doc, &error) || !doc.is_object()) {
        Engine::Debug::LogError("[RemoteConfig] Remote values are not a JSON object" +
                                (error.empty() ? std::string() : ": " + error));
        return false;
    }
    state_->remote = std::move(doc);
    return true;
}

bool LocalRemoteConfig::LoadRemoteValuesFromFile(const std::string& path) {
    auto text = Engine::Files::ReadAllText(path);
    if (!text) {
        Engine::Debug::LogError("[RemoteConfig] Could not read remote values: " + text.Error);
        return false;
    }
    return LoadRemoteValuesFromText(*text);
}

// Stays in force for later fetches until set again. Complete reads the behaviour and error when it
// runs, so a change between Answer and Fail during a delay affects the fetch already waiting.
void LocalRemoteConfig::SetFetchBehaviour(FetchBehaviour behaviour, int delayMs, std::string error) {
    behaviour_ = behaviour;
    delayMs_ = delayMs;
    error_ = std::move(error);
}

ConfigResponse LocalRemoteConfig::Complete() {
    ConfigResponse response;
    // A failed fetch keeps the active values of the last successful one.
    if (behaviour_ == FetchBehaviour::Fail) {
        response.RequestStatus = ConfigRequestStatus::Failed;
        response.RequestOrigin = ConfigOrigin::Default;
        response.Error = error_;
    } else {
        state_->active = state_->remote;
        response.RequestStatus = ConfigRequestStatus::Success;
        response.RequestOrigin = ConfigOrigin::Remote;
    }
    // Raised after the copy, so handlers already read the new values, and before the task has its
    // result.
    RaiseFetchCompleted(response);
    return response;
}

Engine::Task<ConfigResponse> LocalRemoteConfig::DelayedFetch(int delayMs) {
    // Taken before the wait, while the object exists. Afterwards the object may be gone, so this
    // local is checked before any member is touched.
    std::weak_ptr<int> alive = state_->alive;
    co_await Engine::Delay(delayMs, {}, true);
    if (!alive.lock()) throw Engine::OperationCanceledException("The remote configuration was closed.");
    co_return Complete();
}

Engine::Task<ConfigResponse> LocalRemoteConfig::FetchConfigsAsync() {
    ++fetchCount_;
    if (behaviour_ == FetchBehaviour::NeverAnswer) {
        state_->neverAnswered.emplace_back();
        return state_->neverAnswered.back().Task();
    }
    if (delayMs_ > 0) return DelayedFetch(delayMs_);
    // Without a delay the completion event is raised inside this call, before the caller holds the
    // task.
    return Engine::Task<ConfigResponse>::FromResult(Complete());
}

namespace {
// Returns a pointer into the given values, to be used at once, since a later fetch replaces them.
// A key holding JSON null is still found, so HasKey is true for it.
const nlohmann::json* Find(const nlohmann::json& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}
} // namespace

bool LocalRemoteConfig::HasKey(const std::string& key) const { return Find(state_->active, key) != nullptr; }

std::vector<std::string> LocalRemoteConfig::GetKeys() const {
    std::vector<std::string> keys;
    // The default nlohmann object is an ordered map, so keys come out sorted, not in insertion
    // order.
    for (auto it = state_->active.begin(); it != state_->active.end(); ++it) keys.push_back(it.key());
    return keys;
}

bool LocalRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const auto* v = Find(state_->active, key);
    if (!v) return defaultValue;
    // Accepts real booleans and the four exact spellings below. The number 1 or the text "TRUE"
    // gives the default.
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        if (s == "true" || s == "True") return true;
        if (s == "false" || s == "False") return false;
    }
    return defaultValue;
}

std::int64_t LocalRemoteConfig::GetLong(const std::string& key, std::int64_t defaultValue) const {
    const auto* v = Find(state_->active, key);
    if (!v) return defaultValue;
    // A number written with a fraction, such as 3.0, is not an integer here and gives the default.
    if (v->is_number_integer()) return v->get<std::int64_t>();
    if (v->is_string()) {
        // stoll throws when the text has no leading number or it overflows; both end in the
        // default.
        try {
            std::size_t used = 0;
            long long n = std::stoll(v->get<std::string>(), &used);
            // The whole text must be used: "12abc" stops after 2 of 5 characters and is refused,
            // "12" is accepted.
            if (used == v->get_ref<const std::string&>().size()) return n;
        } catch (...) {
        }
    }
    return defaultValue;
}

double LocalRemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
    const auto* v = Find(state_->active, key);
    // Integers are converted too, but unlike GetLong, numeric text such as "1.5" gives the
    // default.
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

std::string LocalRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* v = Find(state_->active, key);
    if (!v) return defaultValue;
    // Other types come back as their JSON text, so 5 gives "5" and true gives "true".
    return v->is_string() ? v->get<std::string>() : v->dump();
}

std::string LocalRemoteConfig::GetJson(const std::string& key, const std::string& defaultValue) const {
    const auto* v = Find(state_->active, key);
    if (!v) return defaultValue;
    // Text is returned without JSON quoting, so an object stored as a string and one stored
    // directly can both be parsed by the caller.
    return v->is_string() ? v->get<std::string>() : v->dump();
}

} // namespace Platform
