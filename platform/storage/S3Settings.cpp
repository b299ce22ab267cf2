#include "platform/storage/S3Settings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/log/Debug.h"

namespace Platform {

std::string S3Settings::Validate() const {
    if (Endpoint.empty()) return "no endpoint";
    if (Endpoint.rfind("http://", 0) != 0 && Endpoint.rfind("https://", 0) != 0)
        return "the endpoint must start with http:// or https://";
    if (Region.empty()) return "no region";
    if (AccessKeyId.empty() || SecretAccessKey.empty()) return "no credentials";
    return {};
}

S3Settings S3Settings::FromEnvironment(const EnvironmentReader& read) {
    EnvironmentReader reader = read ? read : [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
    auto read_into = [&reader](std::string_view name, std::string& out) {
        if (auto v = reader(name); v && !v->empty()) out = *v;
    };
    S3Settings s;
    read_into("VANTOR_STORAGE_ENDPOINT", s.Endpoint);
    read_into("VANTOR_STORAGE_REGION", s.Region);
    read_into("VANTOR_STORAGE_KEY_ID", s.AccessKeyId);
    read_into("VANTOR_STORAGE_SECRET", s.SecretAccessKey);
    read_into("VANTOR_STORAGE_SESSION_TOKEN", s.SessionToken);
    return s;
}

std::optional<S3Settings> S3Settings::FromFile(const std::string& path) {
    auto text = Engine::Files::ReadAllText(path);
    if (!text) {
        Engine::Debug::LogWarning("[ObjectStorage] Cannot read storage settings: " + text.Error);
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Engine::Debug::LogWarning("[ObjectStorage] Storage settings are not a JSON object: " + path);
        return std::nullopt;
    }
    S3Settings s;
    auto text_of = [&json](const char* name, std::string& out) {
        auto it = json.find(name);
        if (it != json.end() && it->is_string()) out = it->get<std::string>();
    };
    text_of("Endpoint", s.Endpoint);
    text_of("Region", s.Region);
    text_of("AccessKeyId", s.AccessKeyId);
    text_of("SecretAccessKey", s.SecretAccessKey);
    text_of("SessionToken", s.SessionToken);
    if (auto it = json.find("TimeoutSeconds"); it != json.end() && it->is_number_integer())
        s.TimeoutSeconds = it->get<long>();
    return s;
}

} // namespace Platform
