#pragma once
// A set that enumerates in insertion order, filling holes left by removals like the
// platform's hash set does (see OrderedMap).
#include "core/data/OrderedMap.h"

#include <vector>

template <class T>
class OrderedSet {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> items) {
        for (const T& item : items) {
            Add(item);
        }
    }

    // False when the item was already there.
    bool Add(const T& item) {
        if (map_.Contains(item)) {
            return false;
        }
        map_.Set(item, Unit{});
        return true;
    }
    bool Contains(const T& item) const { return map_.Contains(item); }
    bool Remove(const T& item) { return map_.Erase(item); }
    std::size_t Size() const { return map_.Size(); }
    bool Empty() const { return map_.Empty(); }
    void Clear() { map_.Clear(); }
    std::vector<T> Items() const {
        std::vector<T> out;
        out.reserve(map_.Size());
        for (const auto& entry : map_) {
            out.push_back(entry.first);
        }
        return out;
    }

    friend bool operator==(const OrderedSet& a, const OrderedSet& b) { return a.map_ == b.map_; }

private:
    struct Unit {
        bool operator==(const Unit&) const = default;
    };
    OrderedMap<T, Unit> map_;
};
