// ObservedList<T>: an ordered list that reports its changes: OnListUpdated after every list
// operation, OnItemChanged(index) after an element is set.
#pragma once

#include "platform/Signal.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace platform
{

template <typename T> class ObservedList
{
public:
    platform::Signal<int> OnItemChanged;
    platform::Signal<> OnListUpdated;

    ObservedList() = default;
    explicit ObservedList(std::vector<T> initial) : items(std::move(initial)) {}

    void Add(T item)
    {
        items.push_back(std::move(item));
        OnListUpdated.Raise();
    }

    // Removes the first equal element; true when one was removed.
    bool Remove(const T& item)
    {
        auto it = std::find(items.begin(), items.end(), item);
        bool removed = it != items.end();
        if (removed)
            items.erase(it);
        OnListUpdated.Raise();
        return removed;
    }

    void AddRange(const std::vector<T>& range)
    {
        items.insert(items.end(), range.begin(), range.end());
        OnListUpdated.Raise();
    }

    // Removes count elements from index (clamped to the list).
    void RemoveRange(int index, int count)
    {
        auto size = static_cast<int>(items.size());
        index = std::clamp(index, 0, size);
        count = std::clamp(count, 0, size - index);
        items.erase(items.begin() + index, items.begin() + index + count);
        OnListUpdated.Raise();
    }

    void Clear()
    {
        items.clear();
        OnListUpdated.Raise();
    }

    void Insert(int index, T item)
    {
        index = std::clamp(index, 0, static_cast<int>(items.size()));
        items.insert(items.begin() + index, std::move(item));
        OnListUpdated.Raise();
    }

    void InsertRange(int index, const std::vector<T>& range)
    {
        index = std::clamp(index, 0, static_cast<int>(items.size()));
        items.insert(items.begin() + index, range.begin(), range.end());
        OnListUpdated.Raise();
    }

    // Removes every element that matches; returns how many.
    int RemoveAll(const std::function<bool(const T&)>& predicate)
    {
        auto removed = static_cast<int>(std::erase_if(items, predicate));
        OnListUpdated.Raise();
        return removed;
    }

    // The indexer's set: stores the value, then OnItemChanged(index).
    void Set(int index, T value)
    {
        items.at(static_cast<size_t>(index)) = std::move(value);
        OnItemChanged.Raise(index);
    }

    // The indexer's get raises nothing.
    const T& operator[](int index) const { return items.at(static_cast<size_t>(index)); }
    int Count() const { return static_cast<int>(items.size()); }
    const std::vector<T>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::vector<T> items;
};

} // namespace platform
