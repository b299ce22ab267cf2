#pragma once
// A small map that enumerates in insertion order, the way the platform's dictionary does:
// a removed entry leaves a hole that the next insertion fills (the most recent hole first), so
// the order written to files is the order the game built. Lookups are linear: the save's maps
// are keyed by car index or part kind and hold tens of entries.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [k, v] : entries) {
            Set(k, v);
        }
    }

    template <class Slot, class Value>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<K, V>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iter() = default;
        Iter(Slot* at, Slot* end) : at_(at), end_(end) { Skip(); }
        reference operator*() const { return **at_; }
        pointer operator->() const { return &**at_; }
        Iter& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iter& other) const { return at_ == other.at_; }

    private:
        void Skip() {
            while (at_ != end_ && !at_->has_value()) {
                ++at_;
            }
        }
        Slot* at_ = nullptr;
        Slot* end_ = nullptr;
    };
    using iterator = Iter<std::optional<value_type>, value_type>;
    using const_iterator = Iter<const std::optional<value_type>, const value_type>;

    iterator begin() { return {slots_.data(), slots_.data() + slots_.size()}; }
    iterator end() { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
    const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    const_iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

    std::size_t Size() const { return slots_.size() - holes_.size(); }
    bool Empty() const { return Size() == 0; }
    void Clear() {
        slots_.clear();
        holes_.clear();
    }

    V* Find(const K& key) {
        for (auto& slot : slots_) {
            if (slot && slot->first == key) {
                return &slot->second;
            }
        }
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // Replaces the value of an existing key in place; a new key goes into the latest hole or last.
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        return Insert(key, std::move(value));
    }
    V& operator[](const K& key) {
        if (V* existing = Find(key)) {
            return *existing;
        }
        return Insert(key, V{});
    }
    bool Erase(const K& key) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i] && slots_[i]->first == key) {
                slots_[i].reset();
                holes_.push_back(i);
                return true;
            }
        }
        return false;
    }

    // Same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.Size() != b.Size()) {
            return false;
        }
        auto i = a.begin();
        for (auto j = b.begin(); j != b.end(); ++i, ++j) {
            if (!(i->first == j->first) || !(i->second == j->second)) {
                return false;
            }
        }
        return true;
    }

private:
    V& Insert(const K& key, V value) {
        if (!holes_.empty()) {
            std::size_t at = holes_.back();
            holes_.pop_back();
            slots_[at].emplace(key, std::move(value));
            return slots_[at]->second;
        }
        slots_.emplace_back(std::in_place, key, std::move(value));
        return slots_.back()->second;
    }

    std::vector<std::optional<value_type>> slots_;
    std::vector<std::size_t> holes_;
};
