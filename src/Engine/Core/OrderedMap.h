#pragma once

#include <utility>
#include <vector>

/// A map that keeps insertion order, for the small maps whose order shows. A lookup walks the entries, and adding or
/// erasing one invalidates pointers into it.
template <class Key, class Value>
class OrderedMap {
public:
    /// Null when the key is missing.
    const Value* Find(const Key& key) const {
        for (const auto& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    Value& operator[](const Key& key) {
        Value* found = Find(key);
        return found ? *found : entries_.emplace_back(key, Value()).second;
    }

    bool contains(const Key& key) const { return Find(key) != nullptr; }
    void erase(const Key& key) {
        std::erase_if(entries_, [&](const auto& entry) { return entry.first == key; });
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::pair<Key, Value>> entries_;
};
