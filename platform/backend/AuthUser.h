#pragma once
// The signed-in account as the sign-in service reports it: a copy taken when asked, so it never
// dangles after a sign-out.
#include <string>
#include <vector>

namespace Platform {

// Provider identifiers the game distinguishes.
inline constexpr const char* PasswordProviderId = "password";
inline constexpr const char* AppleProviderId = "apple.com";
inline constexpr const char* GoogleProviderId = "google.com";
inline constexpr const char* FacebookProviderId = "facebook.com";

struct UserProviderInfo {
    std::string ProviderId; // "password", "apple.com", ...
    std::string UserId;     // the account's id at that provider (the e-mail, the token's subject)
    std::string Email;
    std::string DisplayName;
};

struct AuthUser {
    std::string UserId;
    std::string DisplayName; // empty until a profile update sets one
    std::string Email;       // empty for anonymous accounts
    std::string PhotoUrl;
    bool IsAnonymous = false;
    std::vector<UserProviderInfo> ProviderData; // none for anonymous accounts
};

struct UserProfile {
    std::string DisplayName;
    std::string PhotoUrl;
};

} // namespace Platform
