/*
 * Turns one JSON node into an ordered, bounded and limited list of its children. Apply copies the
 * children out, sorts them, drops those outside the bounds and only then cuts the list to the
 * limits. Sorting and bounds share the comparisons KeyLess and CompareValues, so a bound falls
 * exactly where the sorted list would place it.
 */
#include "platform/backend/QueryOptions.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// Accepts only the one canonical spelling of a 32-bit integer, so two different keys never get the
// same number: "7" and "-7" pass, "07", "-0" and "+7" do not. "-2147483648" has eleven characters,
// so anything longer is refused before parsing.
std::optional<long long> AsIntegerKey(const std::string& key) {
    if (key.empty() || key.size() > 11) return std::nullopt;
    if (key.size() > 1 && key[0] == '0') return std::nullopt;
    if (key[0] == '-' && (key.size() == 1 || key[1] == '0')) return std::nullopt;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    if (ec != std::errc() || ptr != key.data() + key.size()) return std::nullopt;
    if (v < -2147483648LL || v > 2147483647LL) return std::nullopt;
    return v;
}

int Rank(const nlohmann::json& v) {
    if (v.is_null()) return 0;
    if (v.is_boolean()) return v.get<bool>() ? 2 : 1;
    if (v.is_number()) return 3;
    if (v.is_string()) return 4;
    return 5;
}

const nlohmann::json& NullJson() {
    static const nlohmann::json null;
    return null;
}

// Walks down by object key or array index. A missing step, or a scalar with path still left, gives
// the shared null, so children without the value sort among the nulls. The result may refer into
// `node` and must not outlive it.
const nlohmann::json& At(const nlohmann::json& node, const std::vector<std::string>& path) {
    const nlohmann::json* cur = &node;
    for (const auto& key : path) {
        if (cur->is_object()) {
            auto it = cur->find(key);
            if (it == cur->end()) return NullJson();
            cur = &*it;
        } else if (cur->is_array()) {
            auto index = AsIntegerKey(key);
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= cur->size()) return NullJson();
            cur = &(*cur)[static_cast<std::size_t>(*index)];
        } else {
            return NullJson();
        }
    }
    return *cur;
}

} // namespace

bool QueryOptions::IsPlain() const {
    return Order == QueryOrder::Key && !StartAt && !EndAt && !LimitToFirst && !LimitToLast;
}

// "9" comes before "10", and both before "a". "010" is not an integer key here, so it sorts as
// text, after "10".
bool QueryOptions::KeyLess(const std::string& a, const std::string& b) {
    auto ia = AsIntegerKey(a);
    auto ib = AsIntegerKey(b);
    if (ia && ib) return *ia < *ib;
    if (ia != std::nullopt) return true;
    if (ib != std::nullopt) return false;
    return a < b;
}

// Rank decides first, so 5 is less than "1". Below that check both sides have the same rank, which
// is what makes the typed reads valid. Two objects or arrays compare as 0 whatever they hold, and
// Apply then settles the tie by key.
int QueryOptions::CompareValues(const nlohmann::json& a, const nlohmann::json& b) {
    int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 3) {
        // Integers beyond 2^53 that round to the same double compare as equal.
        double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ra == 4) {
        const auto& x = a.get_ref<const std::string&>();
        const auto& y = b.get_ref<const std::string&>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return 0;
}

std::vector<std::pair<std::string, nlohmann::json>> QueryOptions::Apply(const nlohmann::json& node) const {
    std::vector<std::pair<std::string, nlohmann::json>> children;
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) children.emplace_back(it.key(), it.value());
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) children.emplace_back(std::to_string(i), node[i]);
    }

    auto orderValue = [&](const std::pair<std::string, nlohmann::json>& c) -> nlohmann::json {
        switch (Order) {
        case QueryOrder::Key: return nlohmann::json(c.first);
        case QueryOrder::Child: return At(c.second, ChildPath);
        case QueryOrder::Value: return c.second;
        }
        return nullptr;
    };
    auto less = [&](const auto& a, const auto& b) {
        if (Order != QueryOrder::Key) {
            int cmp = CompareValues(orderValue(a), orderValue(b));
            if (cmp != 0) return cmp < 0;
        }
        return KeyLess(a.first, b.first);
    };
    std::stable_sort(children.begin(), children.end(), less);

    if (StartAt || EndAt) {
        std::erase_if(children, [&](const auto& c) {
            nlohmann::json v = orderValue(c);
            if (Order == QueryOrder::Key) {
                // Keys compare in key order, so "10" comes after "9".
                const auto& key = c.first;
                // In key order a bound that is not a string has no effect.
                if (StartAt && StartAt->is_string() && KeyLess(key, StartAt->get<std::string>())) return true;
                if (EndAt && EndAt->is_string() && KeyLess(EndAt->get<std::string>(), key)) return true;
                return false;
            }
            if (StartAt && CompareValues(v, *StartAt) < 0) return true;
            if (EndAt && CompareValues(v, *EndAt) > 0) return true;
            return false;
        });
    }
    if (LimitToFirst && children.size() > static_cast<std::size_t>(std::max(0, *LimitToFirst))) {
        children.resize(static_cast<std::size_t>(std::max(0, *LimitToFirst)));
    }
    // Works on what LimitToFirst left: of ten children with limits 5 and 2, the fourth and fifth
    // stay. A negative limit counts as 0 and empties the list.
    if (LimitToLast && children.size() > static_cast<std::size_t>(std::max(0, *LimitToLast))) {
        children.erase(children.begin(), children.end() - std::max(0, *LimitToLast));
    }
    return children;
}

} // namespace Platform
