// The sound devices of the machine, numbered the way the program stores a
// device number: 0 is ALSA's "default" device, then ALSA's PCM devices in the
// order ALSA's device hints list them (the same on the same machine with the
// same sound configuration). A device that can only play is not an input and
// the other way round.
//
// Threads: scan() may be called from any thread; a scan is a plain value.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class AudioDirection { Input, Output };

struct AudioDevice {
    std::string name;          // the ALSA PCM name, e.g. "default", "hw:CARD=PCH,DEV=0"
    std::string description;   // ALSA's description, lines joined by ", "; the name when ALSA has none
};

class AudioDevices {
public:
    // Enumerates the devices now.
    static AudioDevices scan();

    std::uint32_t count(AudioDirection direction) const;
    // The device with that number, or null when there is none.
    const AudioDevice* find(AudioDirection direction, std::uint32_t number) const;
    const std::vector<AudioDevice>& list(AudioDirection direction) const;

private:
    std::vector<AudioDevice> inputs_;
    std::vector<AudioDevice> outputs_;
};

} // namespace plat
