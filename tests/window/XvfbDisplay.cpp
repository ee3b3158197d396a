#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace windowtest {

XvfbDisplay::XvfbDisplay() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        ready_ = true;
        return;
    }
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        why_ = "Xvfb is not installed";
        return;
    }
    // Xvfb picks a free display itself and writes its number to the pipe once it accepts clients, so
    // parallel tests (and stale sockets of earlier runs) never meet.
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "no pipe for Xvfb";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // Goes when the test goes, whatever way it ends, and keeps off the test's output.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        const std::string fd = std::to_string(fds[1]);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        why_ = "Xvfb could not be started";
        return;
    }
    std::string number;
    for (int waited = 0; waited < 100;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) {
            ++waited;
            continue;
        }
        char c = 0;
        if (read(fds[0], &c, 1) != 1) {
            break;  // Xvfb closed the pipe without a number: it exited
        }
        if (c == '\n') {
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ready_ = true;
        return;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        why_ = "Xvfb exited at start";
        return;
    }
    why_ = "Xvfb did not come up in 5 s";
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }
}

}  // namespace windowtest
