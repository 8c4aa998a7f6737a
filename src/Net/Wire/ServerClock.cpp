#include "Net/Wire/ServerClock.h"

ServerClock::ServerClock()
    : source_([] {
          return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }) {}

// A clock that already runs reads on from where it stands: a battle that asks for a rejoin keeps its time until
// the server's answer synchronises it again.
void ServerClock::Restart() {
    if (start_) {
        firstServerMs_ = CurrentServerMS();
        firstClientMs_ = 0;
    }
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
