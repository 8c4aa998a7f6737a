#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Faults.h"

#include <functional>
#include <type_traits>
#include <utility>

/// A completion or listener that belongs to a component and does nothing once that is destroyed, so it may capture
/// `this`: `{this, [this](bool ok) { ... }}`. An empty one, `{}`, does nothing at all. A fault in it is contained.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(Ref<Component> owner, std::function<void(Args...)> call)
        : owner_(owner), owned_(true), call_(std::move(call)) {}

    /// For a call that captures nothing which could die before it runs.
    static Callback Unowned(std::function<void(Args...)> call) {
        Callback callback;
        callback.call_ = std::move(call);
        return callback;
    }

    /// Whether calling it would do anything.
    explicit operator bool() const { return call_ && (!owned_ || owner_); }
    bool BelongsTo(Ref<Component> owner) const { return owned_ && owner_ == owner; }
    /// A callback of the same owner, for passing this one on through a call that takes other arguments.
    template <class... Other>
    Callback<Other...> Relay(std::type_identity_t<std::function<void(Other...)>> call) const {
        return owned_ ? Callback<Other...>(owner_, std::move(call)) : Callback<Other...>::Unowned(std::move(call));
    }

    void operator()(Args... args) const {
        if (*this) Faults::Contain(owner_.Get(), [&] { call_(std::forward<Args>(args)...); });
    }

private:
    Ref<Component> owner_;
    bool owned_ = false;
    std::function<void(Args...)> call_;
};
