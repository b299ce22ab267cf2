/*
 * Gives NetValue its null test, its log text and the merge rule for property sets. ToString visits
 * the variant with one overload per alternative, and MergeProperties relies on IsNull to tell a
 * removal from a new value.
 */
#include "platform/multiplayer/NetValue.h"

#include <sstream>

namespace Platform {

bool IsNull(const NetValue& value) { return std::holds_alternative<std::monostate>(value); }

std::string ToString(const NetValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // A stream drops trailing zeros: 1.5f gives "1.5", where std::to_string would give
            // "1.500000".
            std::ostringstream out;
            out << f;
            return out.str();
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::vector<int>& values) const {
            std::string out = "[";
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (i) out += ",";
                out += std::to_string(values[i]);
            }
            return out + "]";
        }
        std::string operator()(const Engine::Vector2& v) const {
            std::ostringstream out;
            out << "(" << v.x << ", " << v.y << ")";
            return out.str();
        }
        std::string operator()(const Engine::Vector3& v) const {
            std::ostringstream out;
            out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
            return out.str();
        }
        std::string operator()(const Engine::Quaternion& q) const {
            std::ostringstream out;
            out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
            return out.str();
        }
    };
    return std::visit(Visitor{}, value);
}

void MergeProperties(NetProperties& target, const NetProperties& changes) {
    for (const auto& [key, value] : changes) {
        // A null is never stored, it only erases, and erasing an absent key does nothing. Merging
        // {b: null, c: 3} into {a: 1, b: 2} leaves {a: 1, c: 3}.
        if (IsNull(value)) {
            target.erase(key);
        } else {
            target[key] = value;
        }
    }
}

} // namespace Platform
