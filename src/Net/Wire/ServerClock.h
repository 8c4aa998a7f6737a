#pragma once

// The battle server's clock as the client estimates it: the server time of the last synchronisation plus the
// stopwatch's time since. Main thread only.

#include <chrono>
#include <functional>
#include <optional>

class ServerClock {
public:
    /// Milliseconds of a monotonic clock; a test may pass its own.
    using Source = std::function<double()>;

    ServerClock();
    explicit ServerClock(Source source) : source_(std::move(source)) {}

    /// Starts the stopwatch, or starts it again without a jump in what the clock reads; the match request does this.
    void Restart();
    /// Takes the server time `serverMs` as the base from now on, every time, not only the first.
    void Sync(double serverMs);
    /// 0 while there is no stopwatch.
    double CurrentServerMS() const;
    bool Running() const { return start_.has_value(); }

private:
    double Elapsed() const { return source_() - *start_; }

    Source source_;
    std::optional<double> start_;
    double firstClientMs_ = 0;
    double firstServerMs_ = 0;
};
