#pragma once
// The name a player goes by when the account has none: "Player" and five digits. Registration
// gives it to a new account, and the online entry uses the same rule for an account without a
// display name, so nobody joins a room with an empty nickname.
#include <functional>
#include <string>

namespace PlayerNames {

// "Player" + a number drawn uniformly from 10000 to 99998; with a claim set, drawn again while
// the claim says another process already took the name.
std::string Generate();
// `displayName` when it holds more than blanks, otherwise this run's generated name (the same on
// every call, so reconnecting keeps it).
std::string OrGenerated(const std::string& displayName);

// Takes `name` for this process and answers true, or false when another has it. Processes that
// share one server set one, so two of them on the same seed still go by different names.
using Claim = std::function<bool(const std::string& name)>;
void SetClaim(Claim claim);

} // namespace PlayerNames
