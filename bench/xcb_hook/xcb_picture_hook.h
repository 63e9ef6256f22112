// One hook in front of the two ways Qt's xcb platform plugin puts a picture
// into a window (xcb_shm_put_image and xcb_copy_area). A program or library
// built with xcb_picture_hook.cpp defines these two functions itself, so
// they stand in front of the xcb libraries; each calls the real xcb
// function and then PictureSent. The xcb functions are taken from the
// process at run time, so nothing here needs xcb headers.
#pragma once

#include <cstdint>

struct xcb_connection_t;

// Called after every picture that went to `drawable`; defined by the
// program or library that uses the hook.
void PictureSent(xcb_connection_t* c, std::uint32_t drawable);

// The real function `name` of the xcb library `library`. The platform
// plugin and its xcb libraries are loaded with dlopen, outside the global
// scope, so RTLD_NEXT would not find them. Ends the process (exit code 3,
// with a line on stderr) when the function is not there.
void* RealXcbFunction(const char* library, const char* name);
