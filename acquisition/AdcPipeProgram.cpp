#include "acquisition/AdcPipeProgram.h"

#include "acquisition/ShowMessageBox.h"
#include "platform/core/MessageCore.h"
#include "platform/system/Programs.h"

#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int WindowLooks = 50;
constexpr std::chrono::milliseconds LookInterval(100);

// The words of the program's command line: the program, then its arguments.
std::vector<std::string> CommandLineWords(const std::string& commandLine)
{
    std::vector<std::string> words;
    std::istringstream in(commandLine);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

std::optional<plat::RemoteWindow> FindAdcPipeWindow()
{
    return plat::findWindowAnyProcess("", AdcPipeWindowTitle);
}

bool FindOrStartAdcPipe(const PipeSettings& settings)
{
    if (FindAdcPipeWindow())
        return true;
    char commandLine[sizeof settings.programName + 1] = {};
    std::memcpy(commandLine, settings.programName, sizeof settings.programName);
    std::vector<std::string> words = CommandLineWords(commandLine);
    const bool started = !words.empty()
        && plat::startProgram(words.front(), std::vector<std::string>(words.begin() + 1, words.end()));
    if (!started) {
        ShowMessageBox(0, "Can't find ADC Pipe Programme", "Error", 0);
        return false;
    }
    for (int look = 0; look < WindowLooks; ++look) {
        // Waiting handles what other threads send here, so a query of the
        // detection thread is not held up by the pipe program's start.
        plat::waitFor([] { return false; }, LookInterval);
        // The window of another process cannot be minimised from here; the
        // pipe program starts minimised by itself.
        if (FindAdcPipeWindow())
            return true;
    }
    ShowMessageBox(0, "Can't find ADC Pipe Window", "Error", 0);
    return false;
}
