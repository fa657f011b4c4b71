// SerializableDictionary<K, V>: a dictionary in insertion order that is stored as two parallel
// lists, `keys` and `values`, filled before storing and read back after loading.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform
{

// A stored dictionary that cannot be rebuilt (mismatched lists or a repeated key).
class SerializationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template <typename K, typename V> class SerializableDictionary
{
public:
    // Used only while storing and loading.
    std::vector<K> keys;
    std::vector<V> values;

    // Adds a new pair; false when the key is already there.
    bool Add(const K& key, V value)
    {
        if (Find(key))
            return false;
        entries.emplace_back(key, std::move(value));
        return true;
    }

    // The value of a key, made with its default when missing.
    V& operator[](const K& key)
    {
        if (V* v = Find(key))
            return *v;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }

    V* Find(const K& key)
    {
        for (auto& e : entries)
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    bool Remove(const K& key)
    {
        auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.first == key; });
        if (it == entries.end())
            return false;
        entries.erase(it);
        return true;
    }

    void Clear() { entries.clear(); }
    int Count() const { return static_cast<int>(entries.size()); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }

    // Before storing: keys[i] belongs to values[i], in enumeration order.
    void OnBeforeSerialize()
    {
        keys.clear();
        values.clear();
        for (auto& [k, v] : entries)
        {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // After loading: rebuilds the dictionary from the two lists; throws SerializationError when
    // their lengths differ or a key repeats (the dictionary is then left empty or partly filled).
    void OnAfterDeserialize()
    {
        entries.clear();
        if (keys.size() != values.size())
            throw SerializationError(
                fmt::format("there are {} keys and {} values after deserialization. Make sure "
                            "that both key and value types are serializable.",
                            keys.size(), values.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            if (!Add(keys[i], values[i]))
                throw SerializationError("An item with the same key has already been added.");
    }

private:
    std::vector<std::pair<K, V>> entries;
};

} // namespace platform
