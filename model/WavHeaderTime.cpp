#include "model/WavHeader.h"

#include "model/TimeParse.h"

#include <cstring>
#include <string>

bool GetWavStartTime(const WavHeader& header, int deviceType, plat::SystemTime& out)
{
    if (deviceType != 2 && deviceType != 4)
        return false;
    std::size_t length = strnlen(header.icrdText, sizeof header.icrdText);
    if (length < 11)
        return false;
    return InterpretTimeString(std::string(header.icrdText, length), &out);
}
