/*
 * Defines xcb_shm_put_image and xcb_copy_area in the program or library itself, so the dynamic
 * linker binds Qt's calls to these ahead of the xcb libraries. Each forwards every argument
 * unchanged to the real function, which it looks up once through RealXcbFunction and keeps in a
 * function-local static. It then calls PictureSent with the connection and the drawable the
 * picture went to, and returns the real cookie. PictureSent therefore runs after the request has
 * been handed to xcb, which may still be holding it in its buffer.
 */
#include "xcb_picture_hook.h"

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

// RTLD_NOLOAD first reuses a copy of the library the process already has, without loading it; only
// if there is none is the library loaded. No handle is ever closed, so the returned pointer stays
// valid for the life of the process.
void* RealXcbFunction(const char* library, const char* name) {
    void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        handle = ::dlopen(library, RTLD_LAZY);
    void* f = handle != nullptr ? ::dlsym(handle, name) : nullptr;
    // A missing library and a missing symbol end the same way, so callers never get null back.
    if (f == nullptr) {
        std::fprintf(stderr, "no %s in %s\n", name, library);
        ::_exit(3);
    }
    return f;
}

// Returned by value, so its layout has to match the cookie the real xcb functions return: one
// unsigned int.
struct xcb_void_cookie_t {
    unsigned int sequence;
};

extern "C" {

// Default visibility keeps the symbol exported even when the build hides others, so it can stand
// in front of the real one.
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
    // The lookup runs on the first call only; C++ makes this static initialisation safe when
    // threads call it at the same time.
    static const auto put =
        reinterpret_cast<F>(RealXcbFunction("libxcb-shm.so.0", "xcb_shm_put_image"));
    const xcb_void_cookie_t cookie =
        put(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
            dst_y, depth, format, send_event, shmseg, offset);
    // Called after the real request is queued, so any time noted here falls after the picture left
    // Qt.
    PictureSent(c, drawable);
    return cookie;
}

__attribute__((visibility("default"))) xcb_void_cookie_t
xcb_copy_area(xcb_connection_t* c, std::uint32_t src_drawable, std::uint32_t dst_drawable,
              std::uint32_t gc, std::int16_t src_x, std::int16_t src_y, std::int16_t dst_x,
              std::int16_t dst_y, std::uint16_t width, std::uint16_t height) {
    using F = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint32_t,
                                    std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                    std::uint16_t, std::uint16_t);
    static const auto copy = reinterpret_cast<F>(RealXcbFunction("libxcb.so.1", "xcb_copy_area"));
    const xcb_void_cookie_t cookie =
        copy(c, src_drawable, dst_drawable, gc, src_x, src_y, dst_x, dst_y, width, height);
    // The destination is reported, because that is the drawable the copy draws into.
    PictureSent(c, dst_drawable);
    return cookie;
}
}
