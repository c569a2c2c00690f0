// Child processes run one system call at a time (ptrace), for tests that kill a process between any
// two of its system calls.
#include "tests/unit/traced_child.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

pid_t StartTracedChild(const std::function<void()>& body, bool asPlayer) {
  pid_t child = fork();
  if (child == 0) {
    if (asPlayer && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(98);
    raise(SIGSTOP);
    body();
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return -1;
  // The child dies with the test should the test end first.
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  return child;
}

long NextSystemCall(pid_t child, int* status) {
  int signal = 0;  // a signal the child received on the way, passed on to it
  for (;;) {
    int state = -1;  // reads as neither exited nor stopped
    if (ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0 || waitpid(child, &state, 0) != child ||
        !WIFSTOPPED(state)) {
      if (status != nullptr) *status = WIFEXITED(state) ? WEXITSTATUS(state) : -1;
      return -1;
    }
    signal = 0;
    if (WSTOPSIG(state) != (SIGTRAP | 0x80)) {
      if (WSTOPSIG(state) != SIGSTOP) signal = WSTOPSIG(state);
      continue;
    }
    __ptrace_syscall_info info{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) > 0 &&
        info.op == PTRACE_SYSCALL_INFO_ENTRY)
      return static_cast<long>(info.entry.nr);
  }
}

int FinishChild(pid_t child) {
  ptrace(PTRACE_DETACH, child, nullptr, 0);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void KillChild(pid_t child) {
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}
