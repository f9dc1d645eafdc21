/*
 * Builds separate input and output lists from ALSA's PCM hints, so a device's number is its index
 * in the list of its direction. The scan seeds both lists with the default device, then appends
 * hints in ALSA's order, a two-way device to both. Lookups read only the finished lists, so
 * another scan is needed to see a changed setup.
 */
#include "platform/audio/AudioDevices.h"

#include "platform/audio/AlsaQuiet.h"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <memory>

namespace plat {
namespace {

constexpr const char* kDefaultName = "default";

// One hint field as a string; ALSA hands out malloc'ed copies.
std::string hintField(const void* hint, const char* field)
{
    std::unique_ptr<char, decltype(&std::free)> text(snd_device_name_get_hint(hint, field), &std::free);
    return text ? std::string(text.get()) : std::string();
}

std::string oneLine(std::string text)
{
    // The search resumes at the replacement, which holds no newline, so the loop ends; "A\nB"
    // becomes "A, B".
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, ", ");
    return text;
}

} // namespace

AudioDevices AudioDevices::scan()
{
    quietAlsa();
    AudioDevices devices;
    AudioDevice fallback{kDefaultName, kDefaultName};
    // Number 0 exists even when ALSA gives no hints.
    devices.inputs_.push_back(fallback);
    devices.outputs_.push_back(fallback);

    void** hints = nullptr;
    if (snd_device_name_hint(-1, "pcm", &hints) < 0 || !hints)
        return devices;
    for (void** hint = hints; *hint; ++hint) {
        const std::string name = hintField(*hint, "NAME");
        if (name.empty())
            continue;
        std::string description = oneLine(hintField(*hint, "DESC"));
        AudioDevice device{name, description.empty() ? name : description};
        // IOID names the one direction a device has; none means both.
        const std::string direction = hintField(*hint, "IOID");
        // The hint for the default device replaces the seeded entry, so it keeps number 0 and
        // isn't listed twice.
        if (name == kDefaultName) {
            devices.inputs_.front() = device;
            devices.outputs_.front() = device;
            continue;
        }
        if (direction != "Output")
            devices.inputs_.push_back(device);
        if (direction != "Input")
            devices.outputs_.push_back(device);
    }
    snd_device_name_free_hint(hints);
    return devices;
}

std::uint32_t AudioDevices::count(AudioDirection direction) const
{
    return static_cast<std::uint32_t>(list(direction).size());
}

const AudioDevice* AudioDevices::find(AudioDirection direction, std::uint32_t number) const
{
    const auto& devices = list(direction);
    // A number past the end, as a stored one may be after a device is removed, gives null.
    return number < devices.size() ? &devices[number] : nullptr;
}

const std::vector<AudioDevice>& AudioDevices::list(AudioDirection direction) const
{
    return direction == AudioDirection::Input ? inputs_ : outputs_;
}

} // namespace plat
