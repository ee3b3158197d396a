#include "XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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
    // A display number of our own, so parallel tests don't meet.
    int number = 100 + static_cast<int>(getpid() % 800);
    char name[16];
    std::snprintf(name, sizeof name, ":%d", number);
    pid_ = fork();
    if (pid_ == 0) {
        // Goes when the test goes, whatever way it ends, and keeps off the test's output.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl("/usr/bin/Xvfb", "Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid_ < 0) {
        why_ = "Xvfb could not be started";
        return;
    }
    char socket[64];
    std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", number);
    for (int i = 0; i < 100; ++i) {
        struct stat st {};
        if (stat(socket, &st) == 0) {
            setenv("DISPLAY", name, 1);
            ready_ = true;
            return;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            why_ = "Xvfb exited at start";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
