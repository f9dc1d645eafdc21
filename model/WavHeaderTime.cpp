/*
 * Turns the creation date of a WAV header into a start time, leaving the parsing to
 * InterpretTimeString once device type and text length fit.
 */
#include "model/WavHeader.h"

#include "model/FixedText.h"
#include "model/TimeParse.h"

#include <cstring>
#include <string>

plat::WithBoxes<bool> GetWavStartTime(const WavHeader& header, int deviceType, plat::SystemTime& out)
{
    if (deviceType != 2 && deviceType != 4)
        return {false};
    const std::string text = FixedText(header.icrdText);
    if (text.size() < 11)
        return {false};
    return InterpretTimeString(text, &out);
}
