/*
 * Keeps the entries in a vector for ordered iteration and a hash index from key to vector position
 * for lookup. Adding appends to both, and erasing closes the gap in the vector and renumbers the
 * index to match.
 */
#pragma once

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Map that iterates in insertion order; setting an existing key overwrites its value in place.
// Erase keeps the order of the rest.
template <typename K, typename V, typename Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // An absent key is added with a default value. The reference returned, like the pointers from
    // Find, may dangle once another key is added or one is erased.
    V& operator[](const K& key) {
        auto it = m_index.find(key);
        if (it != m_index.end()) return m_items[it->second].second;
        // The size before the append is the position the new entry will take.
        m_index.emplace(key, m_items.size());
        m_items.emplace_back(key, V{});
        return m_items.back().second;
    }
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    // Adds only when the key is new; false when it was present.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        Set(key, std::move(value));
        return true;
    }
    bool Contains(const K& key) const { return m_index.count(key) != 0; }
    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    const V& At(const K& key) const {
        auto p = Find(key);
        if (!p) throw std::out_of_range("OrderedMap::At");
        return *p;
    }
    // Takes time linear in the map's size. Erasing A from A, B, C at 0, 1, 2 moves B to 0 and C to
    // 1, so their indices drop by one.
    bool Erase(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        size_t pos = it->second;
        m_index.erase(it);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(pos));
        for (auto& [k, idx] : m_index)
            if (idx > pos) --idx;
        return true;
    }
    void Clear() {
        m_items.clear();
        m_index.clear();
    }
    size_t Size() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    // Throws std::out_of_range when i is past the end.
    const value_type& EntryAt(size_t i) const { return m_items.at(i); }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(m_items.size());
        for (auto& [k, v] : m_items) keys.push_back(k);
        return keys;
    }

    // Values may be changed while iterating, but changing a key would leave the index filed under
    // the old one.
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    // For each position i, m_index maps the key of m_items[i] to i.
    std::vector<value_type> m_items;
    std::unordered_map<K, size_t, Hash> m_index;
};

}  // namespace engine
