// The Octave program an engine runs when it is opened without a start
// command: $VELMORA_OCTAVE when set, else octave-cli on the PATH. Both the
// engine library and the program that names it in its messages use it.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

inline std::string OctaveProgram(const char* startCommand)
{
    if (startCommand && *startCommand)
        return startCommand;
    const char* chosen = std::getenv("VELMORA_OCTAVE");
    return chosen && *chosen ? chosen : "octave-cli";
}

// The file the program names: itself when it holds a '/', else the first
// executable of that name in the folders of the PATH; nothing when there is
// none.
inline std::optional<std::string> ProgramFile(const std::string& program)
{
    if (program.empty())
        return std::nullopt;
    const auto runnable = [](const std::string& file) {
        struct stat status {};
        return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(file.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos)
        return runnable(program) ? std::optional<std::string>(program) : std::nullopt;
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t at = 0; at <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', at), folders.size());
        const std::string folder = end > at ? folders.substr(at, end - at) : ".";
        if (runnable(folder + "/" + program))
            return folder + "/" + program;
        at = end + 1;
    }
    return std::nullopt;
}

} // namespace engine
