#include "display/ColourPalette.h"

#include "model/BinaryFile.h"
#include "platform/core/Seams.h"
#include "platform/files/SettingsFolder.h"

#include <cstdint>
#include <optional>
#include <string>

using plat::rgb;

PaletteColours ColourPalette{};

const PaletteColours DefaultColourPalette{
    plat::colours::Black, rgb(230, 25, 75),   rgb(40, 160, 60),   rgb(0, 120, 210),   rgb(240, 130, 40),
    rgb(150, 60, 200),    rgb(0, 160, 160),   rgb(220, 50, 220),  rgb(120, 170, 0),   rgb(160, 100, 40),
    rgb(128, 128, 128),   rgb(250, 100, 170), rgb(0, 110, 110),   rgb(120, 120, 255), rgb(200, 60, 0),
    rgb(50, 175, 120),    rgb(180, 0, 100),   rgb(60, 60, 220),   rgb(190, 150, 0),   rgb(160, 70, 120),
    rgb(100, 110, 0),     rgb(110, 70, 150),  rgb(240, 110, 110), rgb(30, 170, 240),  rgb(190, 150, 110),
};

namespace {

constexpr const char* kCaption = "Bearing display";
constexpr const char* kFileName = "SDXOLS.DAT";

bool Complain(plat::WindowHandle owner, const std::string& text)
{
    plat::messageBox(owner, text, kCaption, plat::MB_OK);
    return false;
}

void StoreLittleEndian(std::uint8_t* bytes, plat::ColourRef value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

plat::ColourRef LoadLittleEndian(const std::uint8_t* bytes)
{
    plat::ColourRef value = 0;
    for (int i = 0; i < 4; ++i)
        value |= plat::ColourRef(bytes[i]) << (8 * i);
    return value;
}

// Writes the 25 entries at the start of the file, creating it when missing;
// the text of what failed, or nothing.
std::optional<std::string> StoreColours(const std::filesystem::path& path)
{
    BinaryFile file;
    if (!file.open(path, BinaryFile::Mode::OpenAlways))
        return "Unable to open colour file";
    std::uint8_t bytes[4 * kPaletteSize];
    for (int k = 0; k < kPaletteSize; ++k)
        StoreLittleEndian(bytes + 4 * k, ColourPalette[static_cast<std::size_t>(k)]);
    if (file.seek(0) != 0 || file.write(bytes, sizeof bytes) != sizeof bytes)
        return "Unable to write colour file";
    return std::nullopt;
}

// Nothing at all at that name, not even a broken link: a new settings folder.
bool Missing(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}

// A new settings folder gets the default colours and a file that keeps
// them. When the file cannot be made the colours still hold for this run;
// a part-written file is taken away so that the next run tries again.
void CreateDefaultColourFile(const std::filesystem::path& path)
{
    ColourPalette = DefaultColourPalette;
    if (StoreColours(path)) {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
}

} // namespace

std::filesystem::path ColourFilePath()
{
    return plat::settingsFile(kFileName);
}

bool ReadColourFile(plat::WindowHandle owner)
{
    const std::filesystem::path path = ColourFilePath();
    if (Missing(path)) {
        CreateDefaultColourFile(path);
        return true;
    }
    ColourPalette.fill(plat::colours::Black);
    BinaryFile file;
    if (!file.open(path, BinaryFile::Mode::ReadOnly))
        return Complain(owner, "Unable to open colour file: " + path.string());
    const std::int64_t size = file.size();
    if (size < 0)
        return Complain(owner, "Unable to read colour file");
    for (int k = 0; k < kPaletteSize && 4 * (k + 1) <= size; ++k) {
        std::uint8_t bytes[4];
        if (file.read(bytes, 4) != 4)
            return Complain(owner, "Unable to read colour file");
        ColourPalette[static_cast<std::size_t>(k)] = LoadLittleEndian(bytes);
    }
    return true;
}

bool WriteColourFile(plat::WindowHandle owner)
{
    if (const auto failure = StoreColours(ColourFilePath()))
        return Complain(owner, *failure);
    return true;
}
