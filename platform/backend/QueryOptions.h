#pragma once
// How a query picks and orders the children of a node: one ordering (by key, by a child's value,
// by the value itself), optional bounds on the ordered value, and a limit from the front or back.
// Children compare as the database orders them: missing/null < false < true < numbers < strings
// < objects, ties broken by key; keys that are 32-bit integers come first, in numeric order.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

enum class QueryOrder { Key, Child, Value };

struct QueryOptions {
    QueryOrder Order = QueryOrder::Key;
    std::vector<std::string> ChildPath; // for QueryOrder::Child
    std::shared_ptr<const nlohmann::json> StartAt; // inclusive bounds; EqualTo sets both
    std::shared_ptr<const nlohmann::json> EndAt;
    std::optional<int> LimitToFirst;
    std::optional<int> LimitToLast;

    // True when it is the whole node in key order (no filter, no limit).
    bool IsPlain() const;

    // The selected children of `node` (an object or array; anything else has none), in order.
    std::vector<std::pair<std::string, nlohmann::json>> Apply(const nlohmann::json& node) const;

    static bool KeyLess(const std::string& a, const std::string& b);
    // -1, 0, 1 in the database's value order.
    static int CompareValues(const nlohmann::json& a, const nlohmann::json& b);
};

} // namespace Platform
