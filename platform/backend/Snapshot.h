#pragma once
// An immutable copy of one node as read at one moment: whether it exists, its JSON value, its key
// and its children. A query's snapshot lists its children in the query's order; a plain read
// lists them in key order.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

class Snapshot {
public:
    // A node that does not exist, with no key.
    Snapshot() = default;
    // `value` null: the node does not exist. `order`: child keys in display order (empty: key order).
    Snapshot(std::string key, std::shared_ptr<const nlohmann::json> value, std::vector<std::string> order = {});

    const std::string& Key() const { return key_; }
    bool Exists() const { return static_cast<bool>(value_); }
    // The JSON value; null for a missing node.
    const nlohmann::json& Value() const;
    // The value as compact JSON text; empty for a missing node.
    std::string GetRawJsonValue() const;

    // The node at a relative path below this one (missing when there is none or the path is bad).
    Snapshot Child(std::string_view path) const;
    bool HasChild(std::string_view path) const { return Child(path).Exists(); }
    bool HasChildren() const { return ChildrenCount() > 0; }
    std::size_t ChildrenCount() const;
    std::vector<Snapshot> Children() const;

private:
    std::vector<std::string> ChildKeys() const;

    std::string key_;
    std::shared_ptr<const nlohmann::json> value_; // shared immutable data
    std::vector<std::string> order_;
};

} // namespace Platform
