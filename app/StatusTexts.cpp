#include "app/StatusTexts.h"

#include "model/NumberText.h"

#include <cmath>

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

namespace {

// Whole degrees as "%3.3d"; a course no integer holds (a fix read from a
// damaged file) as the number it is.
std::string HeadingText(float course)
{
    if (std::fabs(course) < 1.0e9f)
        return IntegerText(static_cast<long long>(course), 3, 3);
    return FixedText(course, 3, 0);
}

} // namespace

std::pair<std::string, std::string> GpsGadgetTexts(const GPSINFO* fix)
{
    if (!fix)
        return {"No GPS Data", "No GPS Data"};
    const float course = fix->course;
    const float speed = fix->speed;
    return {GPSTHING::PositionText(*fix), "Heading " + HeadingText(course) + "  Speed " + FixedText(speed, 3, 1)};
}
