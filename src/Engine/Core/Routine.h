#pragma once

// Timed routines: coroutines that a component starts and that end with it.
//
//     Routine Panel::CloseDelay(float seconds) {   // parameters by value: the caller's are gone after the first wait
//         co_await Seconds(seconds);
//         Close();
//     }
//     RestartRoutine("CloseDelay", CloseDelay(2));
//
// No wait ends in the frame in which it began. A capturing lambda must not be a routine, since its captures die with
// the statement that starts it.

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        float waitSeconds = 0;
        std::function<bool()> waitCondition;
        std::exception_ptr failure;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

private:
    friend class RoutineRunner;

    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// Waits on the frame clock; 0 waits for the next frame.
class Seconds : public std::suspend_always {
public:
    explicit Seconds(float seconds) : seconds_(seconds) {}
    void await_suspend(Routine::Handle routine) const { routine.promise().waitSeconds = seconds_; }

private:
    float seconds_;
};

inline Seconds NextFrame() {
    return Seconds(0);
}

/// Waits until `condition` holds, asking once a frame from the next frame on.
template <class Condition>
class Until : public std::suspend_always {
    static_assert(std::is_trivially_destructible_v<Condition>,
                  "g++ 12 may destroy such captures twice; the routine's own variables can be captured by reference");

public:
    explicit Until(Condition condition) : condition_(condition) {}
    void await_suspend(Routine::Handle routine) const {
        routine.promise().waitCondition = [condition = condition_] { return static_cast<bool>(condition()); };
    }

private:
    Condition condition_;
};
