// ChannelGroup: a small set of up to 8 channel-group numbers (8-bit channel
// masks), kept in the order added or sorted; and routines on channel masks
// (bit k stands for channel k). The bearing/time display fills the one
// program-wide set, g_ChannelGroups, with the groups of the loaded section.
// GUI thread only (the global); the class itself is a plain value type.
#pragma once

#include <cstdint>

class ChannelGroup {
public:
    static constexpr int kCapacity = 8;

    ChannelGroup() = default;

    bool Contains(std::uint8_t number) const;
    // True when the number is held afterwards; false when the set already
    // holds 8 other numbers (nothing changes then).
    bool Add(std::uint8_t number);
    int Count() const { return count_; }
    // The number at a position; 0 for an unused position or one of 8 or more.
    std::uint8_t Get(int position) const;
    void Clear();
    void Sort();

private:
    int count_ = 0;
    std::uint8_t numbers_[kCapacity] = {};
};

extern ChannelGroup g_ChannelGroups;

// The channel of the n-th set bit (n = 0 is the lowest), or -1.
int NthChannelInMask(std::uint8_t mask, int n);
// The number of set bits.
int CountChannelsInMask(std::uint8_t mask);
// Writes the channels of the mask as "0, 1" into buffer and returns the
// length; 0 and an empty text for an empty mask or a buffer shorter than
// 3 characters a channel.
int FormatChannelMask(std::uint8_t mask, char* buffer, int length);
