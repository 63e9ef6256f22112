// Preloaded into a Qt program by startup_launch: catches the first picture
// the program puts into a drawable on the X server (through shared memory,
// or a copy from a pixmap), waits until the server has taken it, prints the
// milliseconds since ZAV_STARTUP_T0_NS on stdout and ends the process.
//
// Both programs of the start-up benchmark go through the same path of Qt's
// xcb platform plugin, so the probe measures both the same way. The xcb
// functions are taken from the process at run time, so the probe needs no
// xcb headers.
#include "xcb_picture_hook.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

struct xcb_get_input_focus_cookie_t {
    unsigned int sequence;
};

} // namespace

// The first picture: makes sure the server has handled everything sent so
// far, then reports.
void PictureSent(xcb_connection_t* c, std::uint32_t drawable) {
    using GetFocus = xcb_get_input_focus_cookie_t (*)(xcb_connection_t*);
    using GetFocusReply = void* (*)(xcb_connection_t*, xcb_get_input_focus_cookie_t, void*);
    const auto getFocus =
        reinterpret_cast<GetFocus>(RealXcbFunction("libxcb.so.1", "xcb_get_input_focus"));
    const auto getFocusReply = reinterpret_cast<GetFocusReply>(
        RealXcbFunction("libxcb.so.1", "xcb_get_input_focus_reply"));
    std::free(getFocusReply(c, getFocus(c), nullptr));
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    const char* t0 = std::getenv("ZAV_STARTUP_T0_NS");
    if (t0 != nullptr)
        std::printf("%.3f\n", static_cast<double>(ns - std::atoll(t0)) / 1e6);
    if (std::getenv("ZAV_STARTUP_VERBOSE") != nullptr)
        std::fprintf(stderr, "first frame into drawable 0x%x\n", drawable);
    std::fflush(stdout);
    ::_exit(0);
}
