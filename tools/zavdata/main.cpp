#include "Command.h"

#include <cstdio>
#include <exception>

namespace zavdata {
std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}
} // namespace zavdata

// The tool sets no locale, so the C library stays in its "C" locale; its
// numbers are read and written with from_chars and to_chars, which no locale
// enters anyway.
int main(int argc, char** argv) {
    using namespace zavdata;
    const std::string name = argc > 1 ? argv[1] : "";
    for (const Command& c : commands()) {
        if (c.name != name)
            continue;
        try {
            const int status = c.run(std::vector<std::string>(argv + 2, argv + argc));
            // A dump written to standard output on a full disk is a failure,
            // not a shorter dump.
            if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
                std::fprintf(stderr, "zavdata %s: cannot write the output\n", name.c_str());
                return 1;
            }
            return status;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zavdata %s: %s\n", name.c_str(), e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "usage:\n");
    for (const Command& c : commands())
        std::fprintf(stderr, "  zavdata %s\n", c.usage.c_str());
    return 2;
}
