#include "display/ColourPalette.h"

#include "model/BinaryFile.h"
#include "platform/core/Seams.h"
#include "platform/files/SettingsFolder.h"

#include <cstdint>

std::array<plat::ColourRef, kPaletteSize> ColourPalette{};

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

} // namespace

std::filesystem::path ColourFilePath()
{
    return plat::settingsFile(kFileName);
}

bool ReadColourFile(plat::WindowHandle owner)
{
    ColourPalette.fill(plat::colours::Black);
    const std::filesystem::path path = ColourFilePath();
    std::error_code error;
    BinaryFile file;
    if (!std::filesystem::exists(path, error) || !file.open(path, BinaryFile::Mode::ReadOnly))
        return Complain(owner, std::string("Unable to open colour file: \\") + kFileName);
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
    BinaryFile file;
    if (!file.open(ColourFilePath(), BinaryFile::Mode::OpenAlways))
        return Complain(owner, "Unable to open colour file");
    std::uint8_t bytes[4 * kPaletteSize];
    for (int k = 0; k < kPaletteSize; ++k)
        StoreLittleEndian(bytes + 4 * k, ColourPalette[static_cast<std::size_t>(k)]);
    if (file.seek(0) != 0 || file.write(bytes, sizeof bytes) != sizeof bytes)
        return Complain(owner, "Unable to write colour file");
    return true;
}
