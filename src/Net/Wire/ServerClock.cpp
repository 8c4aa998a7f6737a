#include "Net/Wire/ServerClock.h"

ServerClock::ServerClock()
    : source_([] {
          return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }) {}

void ServerClock::Restart() {
    start_ = source_();
}

void ServerClock::Sync(double serverMs) {
    if (!start_) Restart();
    firstClientMs_ = Elapsed();
    firstServerMs_ = serverMs;
}

double ServerClock::CurrentServerMS() const {
    if (!start_) return 0;
    return firstServerMs_ + Elapsed() - firstClientMs_;
}
