#pragma once

#include "Engine/Core/Callback.h"

#include <memory>
#include <vector>

/// A list of listeners, each dropped with its component. The list may be changed while it is being raised: a listener
/// that was removed is not called any more, one that was added is first called the next time.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(Callback<Args...> listener) {
        std::erase_if(listeners_, [](const auto& entry) { return !entry->call; });
        listeners_.push_back(std::make_shared<Listener>(Listener{std::move(listener)}));
    }

    /// Removes every listener of `owner`.
    void Remove(Ref<Component> owner) {
        std::erase_if(listeners_, [&](const auto& entry) { return entry->removed = entry->call.BelongsTo(owner); });
    }

    void Clear() {
        for (const auto& entry : listeners_) entry->removed = true;
        listeners_.clear();
    }

    void Raise(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& entry : listeners) {
            if (!entry->removed) entry->call(args...);
        }
    }

private:
    struct Listener {
        Callback<Args...> call;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Listener>> listeners_;
};
