// Commands of the data tool. A source file registers its commands with a
// static CommandRegistration; main() dispatches on the first argument.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zavdata {

// args: the arguments after the command name. Returns the exit status.
using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct Command {
    std::string name;  // e.g. "weights-build"
    std::string usage; // e.g. "weights-build <text source> <binary out>"
    CommandFn run;
};

std::vector<Command>& commands();

struct CommandRegistration {
    CommandRegistration(std::string name, std::string usage, CommandFn run) {
        commands().push_back({std::move(name), std::move(usage), std::move(run)});
    }
};

} // namespace zavdata
