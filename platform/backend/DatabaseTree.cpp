/*
 * Holds the rules of the JSON tree as plain functions over a root value that the caller owns. A
 * write batch enters through Apply, which normalizes the values, checks ownership against the old
 * tree, and only then changes it. Reads resolve a path and run the query over the node found. For
 * listeners, the caller takes a View before and after a change, and Changes derives the events
 * from the difference; FirstEvents covers a listener that has just been added.
 */
#include "platform/backend/DatabaseTree.h"

#include <algorithm>
#include <memory>

#include "platform/backend/BackendErrors.h"

namespace Platform::DatabaseTree {

using nlohmann::json;

namespace {

// The database keeps no nulls and no empty containers: writing null or {} removes the node.
json NormalizeNode(const json& value) {
    // Children are normalized first, so emptiness travels upward: {"a":{"b":null}} becomes null as
    // a whole.
    if (value.is_object()) {
        json out = json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            json child = NormalizeNode(it.value());
            if (!child.is_null()) out[it.key()] = std::move(child);
        }
        return out.empty() ? json() : out;
    }
    if (value.is_array()) {
        json out = json::array();
        // Null items keep their place, since dropping one would shift the index, and so the path,
        // of every item after it.
        for (const auto& item : value) out.push_back(NormalizeNode(item));
        return out.empty() ? json() : out;
    }
    return value;
}

// Indices become keys and null items are left out: ["x",null,"z"] turns into {"0":"x","2":"z"}.
// The paths of the remaining items stay the same.
void ArrayToObject(json& node) {
    json obj = json::object();
    for (std::size_t i = 0; i < node.size(); ++i) {
        if (!node[i].is_null()) obj[std::to_string(i)] = node[i];
    }
    node = std::move(obj);
}

} // namespace

json Normalize(const json& value) { return NormalizeNode(value); }

// The pointer leads into `root` and is valid only until that tree changes. An empty path gives the
// root.
const json* GetAt(const json& root, const std::vector<std::string>& path) {
    const json* cur = &root;
    for (const auto& key : path) {
        if (cur->is_object()) {
            auto it = cur->find(key);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            // Array items are addressed by decimal text. The limit of nine digits keeps stoul
            // within range, at most 999999999.
            if (key.empty() || key.size() > 9 || !std::all_of(key.begin(), key.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return nullptr;
            std::size_t i = std::stoul(key);
            if (i >= cur->size()) return nullptr;
            cur = &(*cur)[i];
        } else {
            return nullptr;
        }
    }
    // A stored null counts as absent, so callers need to test only the pointer.
    return cur->is_null() ? nullptr : cur;
}

// Expects an already normalized value. It may leave nulls or empty objects behind, which Apply
// clears with its final Normalize.
void SetAt(json& root, const std::vector<std::string>& path, const json& value) {
    if (path.empty()) {
        root = value.is_null() ? json::object() : value;
        return;
    }
    json* cur = &root;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Arrays on the way become objects so that any key can be added: writing "5" under
        // ["x","y"] gives the keys "0", "1" and "5".
        if (cur->is_array()) ArrayToObject(*cur);
        if (!cur->is_object()) {
            // Without this return, removing "a/b" where "a" is a plain value would replace that
            // value with an object.
            if (value.is_null()) return; // nothing there to remove
            *cur = json::object();
        }
        if (i + 1 == path.size()) {
            if (value.is_null()) {
                cur->erase(path[i]);
            } else {
                (*cur)[path[i]] = value;
            }
            return;
        }
        // operator[] creates a missing step as null, and the next round makes it an object. A
        // removal stops there instead and leaves the null behind.
        cur = &(*cur)[path[i]];
    }
}



namespace {

const DatabaseException& Denied() {
    static const DatabaseException denied(DatabaseError::PermissionDenied);
    return denied;
}

// Friend requests: "friendRequests"/<owner>/<kind>/<other>. An incoming entry is put there by its
// sender and taken away by its receiver; every other entry (outgoing, accepted) is its owner's.
void CheckRequestEntry(const std::string& owner, const std::string& kind, const std::string& other, bool removed,
                       const std::string& uid) {
    if (uid.empty()) throw Denied();
    if (kind == "incoming") {
        // For "friendRequests/u1/incoming/u2", u2 may add or change the entry and only u1 may
        // remove it.
        if (removed ? uid != owner : uid != other) throw Denied();
        return;
    }
    if (uid != owner) throw Denied();
}

// Walks the written subtree down to the request entries and checks every one that changes.
void CheckRequestChanges(std::vector<std::string>& at, const json* before, const json* after, const std::string& uid) {
    const bool same = (!before && !after) || (before && after && *before == *after);
    // Unchanged branches end here, so a write over a larger subtree may repeat other users'
    // entries as long as they are equal.
    if (same) return;
    // Four segments name one entry: the top node, owner, kind and other user. Anything deeper is
    // judged as part of that entry.
    if (at.size() >= 4) {
        CheckRequestEntry(at[1], at[2], at[3], after == nullptr, uid);
        return;
    }
    std::vector<std::string> keys;
    // Working on copies lets arrays be turned into keyed objects without touching the stored tree
    // or the written value.
    json b = before ? *before : json();
    json a = after ? *after : json();
    if (b.is_array()) ArrayToObject(b);
    if (a.is_array()) ArrayToObject(a);
    // A plain value in place of a subtree changes everything under it: only an owner may do that.
    if ((!b.is_null() && !b.is_object()) || (!a.is_null() && !a.is_object())) {
        // With fewer than two segments there is no owner in the path, so a plain value at the top
        // node is refused for everyone.
        if (at.size() < 2 || uid.empty() || at[1] != uid) throw Denied();
        return;
    }
    if (b.is_object())
        for (auto it = b.begin(); it != b.end(); ++it) keys.push_back(it.key());
    if (a.is_object())
        for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    // Keys of both sides are merged, so removed, added and changed children are all visited, each
    // once.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const auto& key : keys) {
        at.push_back(key);
        CheckRequestChanges(at, GetAt(b, {key}), GetAt(a, {key}), uid);
        at.pop_back();
    }
}

void CheckRequests(const json& root, const std::vector<std::string>& path, const json& value, const std::string& uid) {
    if (!path.empty() && path[0] != "friendRequests") return;
    // Below an entry nothing is compared: the write counts as a change of the entry that holds it.
    if (path.size() > 4) {
        CheckRequestEntry(path[1], path[2], path[3], false, uid);
        return;
    }
    std::vector<std::string> at = path.empty() ? std::vector<std::string>{"friendRequests"} : path;
    const json* after = &value;
    // A root write without this key removes all requests, so `after` becomes null and every
    // existing entry is checked as a removal.
    if (path.empty()) after = value.is_object() && value.contains("friendRequests") ? &value["friendRequests"] : nullptr;
    if (after && after->is_null()) after = nullptr;
    CheckRequestChanges(at, GetAt(root, at), after, uid);
}

// A node keyed by user id under `top` ("users", "profiles") that only its user may change.
void CheckOwnedNode(const char* top, const json& root, const std::vector<std::string>& path, const json& value,
                    const std::string& uid) {
    if (!path.empty() && path[0] != top) return;
    // From here: a write at "<top>/<uid>/...", or one at <top> or the root that replaces <top> as a
    // whole, where every other user's node must stay as it is.
    if (path.size() >= 2) {
        // The path already names the user, so the value does not matter. Nobody signed in means an
        // empty uid, which is refused.
        if (uid.empty() || path[1] != uid) throw Denied();
        return;
    }
    const json* before = GetAt(root, {top});
    json after;
    if (path.empty()) {
        // If a root write leaves `top` out, `after` stays null and each node in `before` counts as
        // removed.
        if (value.is_object() && value.contains(top)) after = value[top];
    } else {
        after = value;
    }
    if (after.is_array()) ArrayToObject(after);
    std::vector<std::string> keys;
    if (before && before->is_object()) {
        for (auto it = before->begin(); it != before->end(); ++it) keys.push_back(it.key());
    }
    if (after.is_object()) {
        for (auto it = after.begin(); it != after.end(); ++it) keys.push_back(it.key());
    } else if (!after.is_null()) {
        // "users" would turn into a plain value, dropping every node under it.
        if (before && before->is_object()) {
            for (auto it = before->begin(); it != before->end(); ++it) {
                if (it.key() != uid) throw Denied();
            }
        }
        return;
    }
    for (const auto& key : keys) {
        // The user's own node may change freely. The test for an empty uid keeps a JSON key ""
        // from passing as the own node when nobody is signed in.
        if (key == uid && !uid.empty()) continue;
        const json* old = before ? GetAt(*before, {key}) : nullptr;
        const json* now = after.is_object() ? GetAt(after, {key}) : nullptr;
        // Another user's node must be absent on both sides or equal on both. A key listed twice,
        // from old and new, is just checked twice.
        bool same = (!old && !now) || (old && now && *old == *now);
        if (!same) throw Denied();
    }
}

} // namespace

// Each check returns at once when the path lies outside its own top node, while a root write goes
// through all three. Other top-level keys have no owner rule.
void CheckOwner(const json& root, const std::vector<std::string>& path, const json& value, const std::string& uid) {
    CheckOwnedNode("users", root, path, value, uid);
    CheckOwnedNode("profiles", root, path, value, uid);
    CheckRequests(root, path, value, uid);
}


// Everything that can refuse the batch runs before the first SetAt, so a refused batch leaves the
// root as it was.
void Apply(json& root, const Writes& writes, const std::string& uid) {
    Writes normalized;
    normalized.reserve(writes.size());
    for (const auto& [path, value] : writes) {
        if (value.is_discarded()) throw DatabaseException(DatabaseError::InvalidValue);
        // The stored tree is normalized too, so the ownership checks compare like with like:
        // {"Name":"a","X":{}} equals a stored {"Name":"a"}.
        normalized.emplace_back(path, Normalize(value));
    }
    for (const auto& [path, value] : normalized) CheckOwner(root, path, value, uid);
    // Writes land in list order, so "a/b" after "a" is laid over the new "a", while the reverse
    // order would lose it.
    for (const auto& [path, value] : normalized) SetAt(root, path, value);
    // Removing "a/b" from {"a":{"b":1}} leaves {"a":{}}, which this pass reduces to null; the root
    // then goes back to an empty object.
    root = Normalize(root);
    if (root.is_null()) root = json::object();
}

Snapshot Read(const json& root, const std::vector<std::string>& path, const QueryOptions& query) {
    std::string key = path.empty() ? std::string() : path.back();
    const json* node = GetAt(root, path);
    if (!node) return Snapshot(key, nullptr);
    // The node is copied, so a snapshot keeps its value when the tree changes later.
    if (query.IsPlain()) return Snapshot(key, std::make_shared<const json>(*node));
    auto children = query.Apply(*node);
    if (children.empty()) return Snapshot(key, nullptr);
    json value = json::object();
    std::vector<std::string> order;
    for (auto& [k, v] : children) {
        // A JSON object sorts its members by key, so the query's order is carried separately.
        order.push_back(k);
        value[k] = std::move(v);
    }
    return Snapshot(key, std::make_shared<const json>(std::move(value)), std::move(order));
}

View ViewOf(const json& root, const std::vector<std::string>& path, const QueryOptions& query) {
    View view;
    view.Value = Read(root, path, query);
    // Children keeps the query's order, which the previous-key values of the events rely on; it
    // stays empty when the node is absent.
    if (const json* node = GetAt(root, path)) view.Children = query.Apply(*node);
    return view;
}

std::vector<DatabaseEventArgs> FirstEvents(DatabaseEventKind kind, const View& now) {
    std::vector<DatabaseEventArgs> events;
    if (kind == DatabaseEventKind::ValueChanged) {
        events.push_back({kind, now.Value, {}});
    } else if (kind == DatabaseEventKind::ChildAdded) {
        // For children a and b in that order, the events carry "" and then "a". ChildChanged and
        // ChildRemoved have no first events.
        std::string previous;
        for (const auto& [key, value] : now.Children) {
            events.push_back({kind, Snapshot(key, std::make_shared<const json>(value)), previous});
            previous = key;
        }
    }
    return events;
}

// Compares query results, not the raw tree: a child that drops out of the query's result is
// reported as removed even if its node still exists. A child that only changes position raises no
// event.
std::vector<DatabaseEventArgs> Changes(DatabaseEventKind kind, const View& old, const View& now) {
    std::vector<DatabaseEventArgs> events;
    auto find = [](const auto& list, const std::string& key) {
        return std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.first == key; });
    };
    auto previousKey = [](const auto& list, auto it) { return it == list.begin() ? std::string() : std::prev(it)->first; };
    switch (kind) {
    case DatabaseEventKind::ValueChanged: {
        // Writing the same value again raises no event.
        bool same = old.Value.Exists() == now.Value.Exists() && old.Value.Value() == now.Value.Value();
        if (!same) events.push_back({DatabaseEventKind::ValueChanged, now.Value, {}});
        break;
    }
    case DatabaseEventKind::ChildRemoved:
        for (auto it = old.Children.begin(); it != old.Children.end(); ++it) {
            if (find(now.Children, it->first) != now.Children.end()) continue;
            events.push_back({kind, Snapshot(it->first, std::make_shared<const json>(it->second)),
                              previousKey(old.Children, it)});
        }
        break;
    case DatabaseEventKind::ChildAdded:
    case DatabaseEventKind::ChildChanged:
        for (auto it = now.Children.begin(); it != now.Children.end(); ++it) {
            auto was = find(old.Children, it->first);
            bool added = was == old.Children.end();
            // `was` may be dereferenced only when the child existed before, so the test of `added`
            // has to come first.
            bool changed = !added && was->second != it->second;
            if ((kind == DatabaseEventKind::ChildAdded && added) || (kind == DatabaseEventKind::ChildChanged && changed)) {
                events.push_back({kind, Snapshot(it->first, std::make_shared<const json>(it->second)),
                                  previousKey(now.Children, it)});
            }
        }
        break;
    }
    return events;
}

} // namespace Platform::DatabaseTree
