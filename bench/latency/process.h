#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quorvel::latency {

// A program this benchmark started: ended (and waited for) when it goes.
class Process {
 public:
  Process() = default;
  // Starts `argv` with `environment` added to this process's own (each entry
  // "NAME=value"; "NAME=" alone removes NAME), on CPU `cpu` when it is not -1.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          int cpu, int keepFd = -1);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  ~Process();

  pid_t Pid() const { return pid_; }
  bool Running();
  // Asks it to end, then ends it, and waits for it.
  void Stop();

 private:
  pid_t pid_ = -1;
};

// Pins the calling process to CPU `cpu` (nothing when -1).
void PinToCpu(int cpu);

// An X server of its own on a free display number; its name (":N").
struct XServer {
  Process process;
  std::string display;
};
XServer StartXvfb(int width, int height, int cpu);

}  // namespace quorvel::latency
