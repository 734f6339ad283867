#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The id of a process that has ended after running work: a child that runs it and exits at once,
// without unwinding or cleaning up, reaped. What work leaves is what a process killed at that point
// leaves, named for a process that no longer runs.
template <class Work>
pid_t endedProcessAfter(const Work& work)
{
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// The id of a process that has ended: leftovers named for it belong to no running process, as those of
// a killed save or load.
inline pid_t endedProcess()
{
    return endedProcessAfter([] {});
}
