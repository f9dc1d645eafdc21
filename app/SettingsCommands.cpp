// Settings commands of the MDI client: the mixer and recorder command lines
// of "mixfile.dat" and the check marks of the click-linking items.
#include "app/SonadexMDIClient.h"

#include "app/SonadexApp.h"
#include "model/SettingsBlocks.h"
#include "platform/files/SettingsFolder.h"
#include "platform/ui/Frame.h"

#include <array>
#include <fstream>

namespace {

constexpr std::size_t MaxCommandLine = 79;

// One line of the file without its line end, at most MaxCommandLine long.
bool ReadCommandLine(std::istream& file, std::string& out)
{
    out.clear();
    std::string line;
    if (!std::getline(file, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    out = line.substr(0, MaxCommandLine);
    return !out.empty();
}

} // namespace

bool TSonadexMDIClient::ReadMixFile()
{
    std::ifstream file(plat::settingsFile("mixfile.dat"));
    if (!file)
        return false;
    const bool mixer = ReadCommandLine(file, mixerCommand_);
    const bool recorder = ReadCommandLine(file, recorderCommand_);
    return mixer && recorder;
}

void TSonadexMDIClient::CheckLinkMenu()
{
    plat::Frame* frame = app_.MainFrame();
    if (!frame)
        return;
    // Linking modes 0..3 and the items that show them.
    constexpr std::array<std::uint32_t, 4> ItemOfMode{28, 27, 29, 30};
    const int mode = g_DisplayParams.clickLinking;
    for (std::size_t m = 0; m < ItemOfMode.size(); ++m)
        frame->setCommandChecked(ItemOfMode[m], static_cast<int>(m) == mode);
}
