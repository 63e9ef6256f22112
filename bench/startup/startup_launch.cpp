// startup_launch PROBE PROGRAM [ARGS...]: notes the time and becomes
// PROGRAM with the first-frame probe preloaded. The probe reads the time
// from ZAV_STARTUP_T0_NS, so the figure it prints runs from this exec on.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROBE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    ::setenv("ZAV_STARTUP_T0_NS", std::to_string(ns).c_str(), 1);
    ::setenv("LD_PRELOAD", argv[1], 1);
    ::execv(argv[2], argv + 2);
    std::perror("startup_launch: exec");
    return 127;
}
