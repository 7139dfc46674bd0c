/*
 * Starts programs with fork and execvp, each child in its own process group, optionally pinned to
 * one CPU, with environment overrides and its output discarded. A Process holds one child pid.
 * Moves hand that pid over and leave -1, which Running and Stop treat as no child. StartXvfb
 * launches Xvfb this way and reads the display number back through a pipe the child keeps open.
 */
#include "process.h"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace quorvel::latency {

void PinToCpu(int cpu) {
  // A negative cpu means no pinning. The result of sched_setaffinity is not checked.
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 int cpu, int keepFd) {
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot start " + argv.front());
  // The parent returns here, so everything below runs only in the child.
  if (pid_ > 0) return;
  // The child: its own process group, so that nothing it starts outlives it.
  setpgid(0, 0);
  PinToCpu(cpu);
  for (const std::string& entry : environment) {
    const auto equals = entry.find('=');
    const std::string name = entry.substr(0, equals);
    const std::string value = entry.substr(equals + 1);
    // An empty value removes the variable, so "WAYLAND_DISPLAY=" unsets it rather than setting it
    // to empty.
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  // Quiet: the subjects' own messages are no part of the report.
  if (FILE* devNull = std::fopen("/dev/null", "w")) {
    dup2(fileno(devNull), STDOUT_FILENO);
    dup2(fileno(devNull), STDERR_FILENO);
  }
  // Closes every inherited descriptor from 3 to 255 except keepFd, which keeps Xvfb's -displayfd
  // pipe open.
  for (int fd = 3; fd < 256; ++fd) {
    if (fd != keepFd) close(fd);
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // The child exits with 127 only if execvp fails.
  _exit(127);
}

Process::Process(Process&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // The child this object already holds is stopped before it takes over the other's.
    Stop();
    pid_ = other.pid_;
    other.pid_ = -1;
  }
  return *this;
}

Process::~Process() { Stop(); }

bool Process::Running() {
  if (pid_ < 0) return false;
  if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

void Process::Stop() {
  if (pid_ < 0) return;
  kill(pid_, SIGTERM);
  // Up to 50 polls 20 ms apart, about one second, then SIGKILL and a blocking wait, so Stop always
  // reaps the child.
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

XServer StartXvfb(int width, int height, int cpu) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("cannot make a pipe");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  XServer server;
  // -displayfd: the server picks a free display number and writes it here.
  server.process = Process({"Xvfb", "-screen", "0", screen, "-nolisten", "tcp", "-displayfd",
                            std::to_string(pipeFds[1])},
                           {}, cpu, pipeFds[1]);
  // The parent closes its copy of the write end, so read sees end of file if Xvfb exits without
  // writing.
  close(pipeFds[1]);
  std::string number;
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
  server.display = ":" + number;
  return server;
}

}  // namespace quorvel::latency
