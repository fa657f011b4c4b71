// Signal<Args...>: listeners run in the order they were added; listeners bound in scene data
// run before those added by code. Adding or removing listeners while the signal is raised is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform
{

using ListenerId = uint64_t;

template <typename... Args> class Signal
{
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    // A copied signal starts with no listeners: listeners belong to one owner.
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }

    // Adds a listener (code order). Returns an id for Remove.
    ListenerId Add(Listener listener) { return Insert(code, std::move(listener)); }
    // Adds a listener bound in scene data: these run before every code listener.
    ListenerId AddBound(Listener listener) { return Insert(bound, std::move(listener)); }

    // Removes a listener by id; safe during a raise (the listener is not called again).
    void Remove(ListenerId id)
    {
        for (auto* list : {&bound, &code})
            for (auto& e : *list)
                if (e.id == id)
                    e.alive = false;
        if (depth == 0)
            Compact();
    }

    void RemoveAll()
    {
        for (auto* list : {&bound, &code})
            for (auto& e : *list)
                e.alive = false;
        if (depth == 0)
            Compact();
    }

    size_t Count() const
    {
        size_t n = 0;
        for (auto* list : {&bound, &code})
            for (auto& e : *list)
                n += e.alive ? 1 : 0;
        return n;
    }

    void Raise(Args... args)
    {
        ++depth;
        RaiseList(bound, args...);
        RaiseList(code, args...);
        if (--depth == 0)
            Compact();
    }

    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry
    {
        ListenerId id;
        std::shared_ptr<Listener> fn;
        bool alive = true;
    };

    ListenerId Insert(std::vector<Entry>& list, Listener listener)
    {
        ListenerId id = ++nextId;
        list.push_back({id, std::make_shared<Listener>(std::move(listener)), true});
        return id;
    }

    void RaiseList(std::vector<Entry>& list, Args&... args)
    {
        // Listeners added during this raise wait for the next one.
        size_t n = list.size();
        for (size_t i = 0; i < n && i < list.size(); ++i)
        {
            if (!list[i].alive)
                continue;
            auto fn = list[i].fn; // keeps the callable alive if it removes itself
            (*fn)(args...);
        }
    }

    void Compact()
    {
        for (auto* list : {&bound, &code})
            std::erase_if(*list, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> bound;
    std::vector<Entry> code;
    ListenerId nextId = 0;
    int depth = 0;
};

// Removes its listener when it goes out of scope (the signal must outlive it).
template <typename... Args> class ScopedListener
{
public:
    ScopedListener() = default;
    ScopedListener(Signal<Args...>& s, typename Signal<Args...>::Listener fn)
        : signal(&s), id(s.Add(std::move(fn)))
    {
    }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    ScopedListener(ScopedListener&& o) noexcept : signal(o.signal), id(o.id) { o.signal = nullptr; }
    ScopedListener& operator=(ScopedListener&& o) noexcept
    {
        Reset();
        signal = o.signal;
        id = o.id;
        o.signal = nullptr;
        return *this;
    }
    ~ScopedListener() { Reset(); }
    void Reset()
    {
        if (signal)
            signal->Remove(id);
        signal = nullptr;
    }

private:
    Signal<Args...>* signal = nullptr;
    ListenerId id = 0;
};

} // namespace platform
