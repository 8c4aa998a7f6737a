/*
 * Runs the rounds in a forked child, which sends each finished number through a pipe to the
 * parent.
 */
#include "support/KilledChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

int RunUntilKilled(int rounds, const std::function<void(int round)>& round) {
    int reports[2];
    if (pipe(reports) != 0) return 0;
    const pid_t child = fork();
    if (child < 0) return 0;
    if (child == 0) {
        close(reports[0]);
        for (int n = 1;; ++n) {
            round(n);
            if (write(reports[1], &n, sizeof n) != sizeof n) _exit(1);
        }
    }
    // While the parent held a write end, read would never report the end of the pipe after the
    // child's death.
    close(reports[1]);
    int last = 0;
    while (last < rounds && read(reports[0], &last, sizeof last) == sizeof last) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(reports[0]);
    return WIFSIGNALED(status) ? last : 0;
}
