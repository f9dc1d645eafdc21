#include "app/StatusTexts.h"

#include "model/NumberText.h"

std::string SectionCountText(int position, int count)
{
    return std::to_string(position) + "/" + std::to_string(count);
}

std::string InputDeviceText(const std::string& deviceName, std::uint32_t sampleRate, bool external)
{
    std::string text = deviceName + " -  " + FixedText(sampleRate * 0.001, 4, 1) + " kHz";
    if (external)
        text += "  (External)";
    if (text.size() > 127)
        text.resize(127);
    return text;
}

std::pair<std::string, std::string> GpsGadgetTexts(const GPSINFO* fix)
{
    if (!fix)
        return {"No GPS Data", "No GPS Data"};
    const float course = fix->course;
    const float speed = fix->speed;
    return {GPSTHING::PositionText(*fix), "Heading " + IntegerText(static_cast<long long>(course), 3, 3)
                                              + "  Speed " + FixedText(speed, 3, 1)};
}
