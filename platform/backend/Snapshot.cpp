/*
 * Gives read access to a JSON value held behind a shared pointer, where a null pointer stands for
 * a missing node. The constructor folds JSON null into that same state, so the other methods test
 * only the pointer. Child and Children look values up through Find and wrap copies of them in new
 * snapshots.
 */
#include "platform/backend/Snapshot.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/backend/DatabasePath.h"
#include "platform/backend/QueryOptions.h"

namespace Platform {

namespace {
const nlohmann::json& NullJson() {
    static const nlohmann::json null;
    return null;
}

const nlohmann::json* Find(const nlohmann::json& node, const std::string& key) {
    if (node.is_object()) {
        auto it = node.find(key);
        return it == node.end() ? nullptr : &*it;
    }
    if (node.is_array()) {
        if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) return nullptr;
        // Nine digits always fit an unsigned long, so std::stoul below cannot throw for range.
        if (key.size() > 9) return nullptr;
        std::size_t i = std::stoul(key);
        return i < node.size() ? &node[i] : nullptr;
    }
    return nullptr;
}
} // namespace

Snapshot::Snapshot(std::string key, std::shared_ptr<const nlohmann::json> value, std::vector<std::string> order)
    : key_(std::move(key)), value_(std::move(value)), order_(std::move(order)) {
    if (value_ && value_->is_null()) value_.reset();
}

const nlohmann::json& Snapshot::Value() const { return value_ ? *value_ : NullJson(); }

std::string Snapshot::GetRawJsonValue() const { return value_ ? value_->dump() : std::string(); }

// A path that does not parse, or any path below a missing node, gives a snapshot without a key; a
// well-formed path that leads nowhere keeps its last segment as the key. The found subtree is
// copied, so the result does not depend on this snapshot's lifetime.
Snapshot Snapshot::Child(std::string_view path) const {
    std::vector<std::string> segments;
    if (!value_ || !DatabasePath::TryParse(path, segments) || segments.empty()) return Snapshot();
    const nlohmann::json* cur = value_.get();
    for (const auto& key : segments) {
        cur = Find(*cur, key);
        if (!cur) return Snapshot(segments.back(), nullptr);
    }
    return Snapshot(segments.back(), std::make_shared<const nlohmann::json>(*cur));
}

std::vector<std::string> Snapshot::ChildKeys() const {
    if (!value_) return {};
    if (!order_.empty()) return order_;
    std::vector<std::string> keys;
    if (value_->is_object()) {
        for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
        // The object iterates in text order, with "10" before "9"; KeyLess puts the integer keys
        // in numeric order.
        std::sort(keys.begin(), keys.end(), QueryOptions::KeyLess);
    } else if (value_->is_array()) {
        for (std::size_t i = 0; i < value_->size(); ++i) keys.push_back(std::to_string(i));
    }
    return keys;
}

std::size_t Snapshot::ChildrenCount() const {
    if (!value_) return 0;
    if (!order_.empty()) return order_.size();
    return value_->is_object() || value_->is_array() ? value_->size() : 0;
}

std::vector<Snapshot> Snapshot::Children() const {
    std::vector<Snapshot> out;
    for (const auto& key : ChildKeys()) {
        const nlohmann::json* child = Find(*value_, key);
        if (child) out.emplace_back(key, std::make_shared<const nlohmann::json>(*child));
    }
    return out;
}

} // namespace Platform
