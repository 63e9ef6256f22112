// Preloaded into a Qt program by startup_launch: catches the first picture
// the program puts into a drawable on the X server (through shared memory,
// or a copy from a pixmap), waits until the server has taken it, prints the
// milliseconds since ZAV_STARTUP_T0_NS on stdout and ends the process.
//
// Both programs of the start-up benchmark go through the same path of Qt's
// xcb platform plugin, so the probe measures both the same way. The xcb
// functions are taken from the process at run time, so the probe needs no
// xcb headers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

struct xcb_connection_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};
struct xcb_get_input_focus_cookie_t {
    unsigned int sequence;
};

// The real function from the xcb library that holds it. The platform plugin
// and its xcb libraries are loaded with dlopen, outside the global scope, so
// RTLD_NEXT would not find them.
template <class F> F real(const char* library, const char* name) {
    void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        handle = ::dlopen(library, RTLD_LAZY);
    void* f = handle != nullptr ? ::dlsym(handle, name) : nullptr;
    if (f == nullptr) {
        std::fprintf(stderr, "first_frame_probe: no %s in %s\n", name, library);
        ::_exit(3);
    }
    return reinterpret_cast<F>(f);
}

// Makes sure the server has handled everything sent so far, then reports.
[[noreturn]] void reportFirstFrame(xcb_connection_t* c, std::uint32_t drawable) {
    using GetFocus = xcb_get_input_focus_cookie_t (*)(xcb_connection_t*);
    using GetFocusReply = void* (*)(xcb_connection_t*, xcb_get_input_focus_cookie_t, void*);
    const auto getFocus = real<GetFocus>("libxcb.so.1", "xcb_get_input_focus");
    const auto getFocusReply = real<GetFocusReply>("libxcb.so.1", "xcb_get_input_focus_reply");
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

} // namespace

extern "C" {

__attribute__((visibility("default"))) xcb_void_cookie_t
xcb_shm_put_image(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc,
                  std::uint16_t total_width, std::uint16_t total_height, std::uint16_t src_x,
                  std::uint16_t src_y, std::uint16_t src_width, std::uint16_t src_height,
                  std::int16_t dst_x, std::int16_t dst_y, std::uint8_t depth, std::uint8_t format,
                  std::uint8_t send_event, std::uint32_t shmseg, std::uint32_t offset) {
    using F = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint16_t,
                                    std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                    std::uint16_t, std::int16_t, std::int16_t, std::uint8_t,
                                    std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t);
    static const F put = real<F>("libxcb-shm.so.0", "xcb_shm_put_image");
    put(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
        dst_y, depth, format, send_event, shmseg, offset);
    reportFirstFrame(c, drawable);
}

__attribute__((visibility("default"))) xcb_void_cookie_t
xcb_copy_area(xcb_connection_t* c, std::uint32_t src_drawable, std::uint32_t dst_drawable,
              std::uint32_t gc, std::int16_t src_x, std::int16_t src_y, std::int16_t dst_x,
              std::int16_t dst_y, std::uint16_t width, std::uint16_t height) {
    using F = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint32_t,
                                    std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                    std::uint16_t, std::uint16_t);
    static const F copy = real<F>("libxcb.so.1", "xcb_copy_area");
    copy(c, src_drawable, dst_drawable, gc, src_x, src_y, dst_x, dst_y, width, height);
    reportFirstFrame(c, dst_drawable);
}
}
