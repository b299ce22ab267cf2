#pragma once
// Where the S3-compatible store is and the credentials to sign with. Always configuration given
// to the program (environment or a settings file), never values in the code.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct S3Settings {
    std::string Endpoint;         // "https://storage.example.com" or "http://127.0.0.1:9000"; path-style
    std::string Region;           // the store's own region name; required, there is no default
    std::string AccessKeyId;
    std::string SecretAccessKey;
    std::string SessionToken;     // optional, for temporary credentials
    long TimeoutSeconds = 60;     // whole request
    long ConnectTimeoutSeconds = 10;

    // Empty when the settings can be used; otherwise what is missing or wrong.
    std::string Validate() const;

    using EnvironmentReader = std::function<std::optional<std::string>(std::string_view name)>;
    // VANTOR_STORAGE_ENDPOINT, VANTOR_STORAGE_REGION, VANTOR_STORAGE_KEY_ID,
    // VANTOR_STORAGE_SECRET, VANTOR_STORAGE_SESSION_TOKEN. The reader defaults to the process
    // environment; tests pass their own.
    static S3Settings FromEnvironment(const EnvironmentReader& read = {});
    // A JSON object with the members "Endpoint", "Region", "AccessKeyId", "SecretAccessKey",
    // "SessionToken", "TimeoutSeconds"; nothing when the file is missing or malformed (logged).
    static std::optional<S3Settings> FromFile(const std::string& path);
};

} // namespace Platform
