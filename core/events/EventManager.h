// The game's event bus: one process-wide channel. Handlers register for one payload type and get an
// id; Call runs every handler of the payload's exact type at once, in registration order. Main thread
// only. Whoever registers removes the handler again before its owner goes (see the recorder bases).
#pragma once

#include "core/events/IEvent.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class EventManager {
public:
    static constexpr std::int32_t ciEventIDMin = 999;
    static constexpr std::int32_t ciEventIDMax = 99999999;
    // Seed of the id generator; 0 until the first draw of the process.
    static inline std::int64_t slRandomSeedUsed = 0;

    EventManager() = delete;

    // Adds a listener at the end of T's list. An empty callback still takes an id and a place.
    template <EventPayload T>
    static std::uint64_t Register(std::function<void(T)> callback);
    // Unknown ids (0, removed ones) do nothing.
    static void Remove(std::uint64_t id);
    static void Remove(std::span<const std::uint64_t> ids);
    // Runs every listener of T, each with its own copy of the payload, before it returns.
    template <EventPayload T>
    static void Call(const T& e);

    // An id that no live listener has.
    static std::uint64_t GetFreeId();
    // Time-seeded draw from iMin to iMax; iMax when the range is empty.
    static std::int32_t SRandRangeUseSystemRandom(std::int32_t iMin, std::int32_t iMax);

    // Queries for tools and tests.
    template <EventPayload T>
    static bool HasGroup() {
        return Slot<T>::group != nullptr;
    }
    template <EventPayload T>
    static std::size_t ListenerCount() {
        return Slot<T>::group ? Slot<T>::group->LiveCount() : 0;
    }
    static bool IsLive(std::uint64_t id);

private:
    // The listeners of one payload type.
    class EventGroup {
    public:
        virtual ~EventGroup() = default;
        virtual void Remove(std::uint64_t id) = 0;
        std::size_t LiveCount() const { return live_; }

    protected:
        int dispatchDepth_ = 0;    // dispatches of this group now running
        bool hasRemoved_ = false;  // entries marked removed, to drop once no dispatch runs
        std::size_t live_ = 0;     // listeners not removed
    };

    // One listener. id 0 marks an entry removed during a dispatch.
    template <class T>
    struct S_Event {
        std::uint64_t id;
        std::function<void(T)> callback;
    };

    template <class T>
    class TypedGroup final : public EventGroup {
    public:
        void Create(std::uint64_t id, std::function<void(T)> callback) {
            handlers_.push_back(std::make_unique<S_Event<T>>(S_Event<T>{id, std::move(callback)}));
            ++live_;
        }
        void Remove(std::uint64_t id) override;
        void CallHandler(const T& e);

    private:
        // Drops the entries marked removed. Callbacks are destroyed after the list is whole again,
        // since their captures may run code that registers or removes.
        void Compact();

        // Each entry an object of its own: it stays in place while a running handler grows the list.
        std::vector<std::unique_ptr<S_Event<T>>> handlers_;
    };

    // The group of T: the per-type key, fixed at compile time; empty until T's first registration.
    template <class T>
    struct Slot {
        static inline TypedGroup<T>* group = nullptr;
    };

    // Takes the new group of a type; groups are never removed.
    static EventGroup* AddGroup(std::unique_ptr<EventGroup> group);
    static void EnterId(std::uint64_t id, EventGroup* group);
    // The groups (mEvents) and the live ids (mEvent_id), made on first use.
    struct Registry;
    static Registry& State();
};

template <EventPayload T>
std::uint64_t EventManager::Register(std::function<void(T)> callback) {
    TypedGroup<T>*& group = Slot<T>::group;
    if (!group) {
        group = static_cast<TypedGroup<T>*>(AddGroup(std::make_unique<TypedGroup<T>>()));
    }
    const std::uint64_t id = GetFreeId();
    group->Create(id, std::move(callback));
    EnterId(id, group);
    return id;
}

template <EventPayload T>
void EventManager::Call(const T& e) {
    if (TypedGroup<T>* group = Slot<T>::group) {
        group->CallHandler(e);
    }
}

template <class T>
void EventManager::TypedGroup<T>::Remove(std::uint64_t id) {
    // The later-registered entry goes, should an id ever be there twice.
    for (std::size_t i = handlers_.size(); i-- > 0;) {
        S_Event<T>& h = *handlers_[i];
        if (h.id != id) {
            continue;
        }
        --live_;
        if (dispatchDepth_ > 0) {
            // A running dispatch indexes the list; the entry stays in place (and its callback alive,
            // it may be the one running) until the last dispatch ends.
            h.id = 0;
            hasRemoved_ = true;
            return;
        }
        std::unique_ptr<S_Event<T>> doomed = std::move(handlers_[i]);
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

template <class T>
void EventManager::TypedGroup<T>::CallHandler(const T& e) {
    struct Depth {
        TypedGroup& g;
        explicit Depth(TypedGroup& group) : g(group) { ++g.dispatchDepth_; }
        ~Depth() {
            if (--g.dispatchDepth_ == 0 && g.hasRemoved_) {
                g.Compact();
            }
        }
    } depth(*this);
    // The length is read at every step: listeners added meanwhile get this payload too.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        S_Event<T>& h = *handlers_[i];
        if (h.id != 0 && h.callback) {
            h.callback(e);
        }
    }
}

template <class T>
void EventManager::TypedGroup<T>::Compact() {
    std::vector<std::unique_ptr<S_Event<T>>> doomed;
    std::erase_if(handlers_, [&doomed](std::unique_ptr<S_Event<T>>& h) {
        if (h->id != 0) {
            return false;
        }
        doomed.push_back(std::move(h));
        return true;
    });
    hasRemoved_ = false;
}
