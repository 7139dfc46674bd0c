#pragma once

#include <functional>
#include <map>

#include "platform/dialogs.h"
#include "platform/form.h"

namespace quorvel::testing {

// A clock of the test's own for a form's timers, in milliseconds. Time moves
// only when the test moves it. As the window does, a timer that is switched
// on, or whose interval changes, is started afresh with its interval; every
// tick re-arms it with the interval it has after the tick.
class TimerClock {
 public:
  explicit TimerClock(Form& form) : form_(form) {}

  int Now() const { return now_; }

  // Brings the clock up to date with the timers after an event of the test's.
  void Sync() {
    for (Timer* timer : form_.Timers) {
      if (!timer->Enabled) {
        armed_.erase(timer);
        continue;
      }
      const auto found = armed_.find(timer);
      if (found == armed_.end() || found->second.interval != timer->Interval) Arm(*timer);
    }
  }

  // Moves time on by `milliseconds`, delivering every tick due on the way in
  // order; `afterTick` is called after each with the time it came at.
  void Advance(int milliseconds, const std::function<void(int now)>& afterTick = {}) {
    const int end = now_ + milliseconds;
    for (;;) {
      Timer* next = nullptr;
      for (auto& [timer, armed] : armed_) {
        if (armed.due <= end && (next == nullptr || armed.due < armed_[next].due)) next = timer;
      }
      if (next == nullptr) break;
      now_ = armed_[next].due;
      form_.Tick(*next);
      if (next->Enabled) Arm(*next);
      Sync();
      if (afterTick) afterTick(now_);
    }
    now_ = end;
  }

 private:
  struct Armed {
    int interval = 0;
    int due = 0;
  };
  void Arm(Timer& timer) { armed_[&timer] = {timer.Interval, now_ + timer.Interval}; }

  Form& form_;
  int now_ = 0;
  std::map<Timer*, Armed> armed_;
};

}  // namespace quorvel::testing
