#pragma once

// Handles to objects and components that go false once their target is destroyed. Following one costs a table
// lookup; following a dead or empty one throws. Main thread only.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>

class Referable;

namespace detail {

struct RefSlot {
    Referable* target = nullptr;
    uint32_t generation = 0;
};

/// Slot 0 is never used, so that an empty Ref needs no test of its own.
extern RefSlot* refSlots;

[[noreturn]] void ThrowDeadRef(bool wasSet, const std::type_info& type);

}  // namespace detail

/// What a Ref can point at.
class Referable {
public:
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    Referable();
    ~Referable();

private:
    template <class>
    friend class Ref;

    uint32_t slot_;
};

/// T may be a declared class until the Ref is set or followed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (!target) return;
        slot_ = static_cast<Referable*>(target)->slot_;
        generation_ = detail::refSlots[slot_].generation;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(!std::same_as<U, T> && std::derived_from<U, T>) Ref(Ref<U> other)
        : slot_(other.slot_), generation_(other.generation_) {}

    explicit operator bool() const { return Target() != nullptr; }
    /// Null when empty or dead. Not to be kept beyond the call.
    T* Get() const { return static_cast<T*>(Target()); }
    T* operator->() const {
        T* target = Get();
        if (!target) [[unlikely]]
            detail::ThrowDeadRef(slot_ != 0, typeid(T));
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// Empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// Two Refs are equal when they were set to the same target, dead or alive.
    bool operator==(const Ref&) const = default;
    bool operator==(std::nullptr_t) const { return !*this; }
    uint64_t Id() const { return static_cast<uint64_t>(generation_) << 32 | slot_; }

private:
    template <class>
    friend class Ref;

    Referable* Target() const {
        const detail::RefSlot& slot = detail::refSlots[slot_];
        return slot.generation == generation_ ? slot.target : nullptr;
    }

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T>& ref) const { return ref.Id(); }
};
