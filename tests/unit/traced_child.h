// Child processes run one system call at a time, for tests that stop or kill a process between any
// two of its system calls.
#pragma once
#include <sys/types.h>

#include <functional>

// Forks a child that runs `body` and exits with 0 (as an unprivileged user when `asPlayer` and the
// tests run as root); it waits, stopped, before its first system call. -1 when the machine does not
// let a test trace its own child.
pid_t StartTracedChild(const std::function<void()>& body, bool asPlayer);

// Runs the child up to the entry of its next system call and gives that call's number; the call
// has not run yet. -1 once the child has ended (its exit status in *status).
long NextSystemCall(pid_t child, int* status = nullptr);

// Lets the child run on freely to its end; gives its exit status (-1 when a signal ended it).
int FinishChild(pid_t child);

// Kills the child where it stands and waits for it.
void KillChild(pid_t child);
