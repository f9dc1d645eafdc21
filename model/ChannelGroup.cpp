/*
 * Keeps a small duplicate-free list of numbers in a fixed array, and picks 8-bit masks apart by
 * their set bits. Slots past the count stay 0, which the lookup by position relies on.
 */
#include "model/ChannelGroup.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <iterator>

ChannelGroup g_ChannelGroups;

bool ChannelGroup::Contains(std::uint8_t number) const
{
    return std::find(numbers_, numbers_ + count_, number) != numbers_ + count_;
}

bool ChannelGroup::Add(std::uint8_t number)
{
    if (Contains(number))
        return true;
    // Tested after Contains, so a number already held succeeds even in a full set.
    if (count_ >= kCapacity)
        return false;
    numbers_[count_++] = number;
    return true;
}

std::uint8_t ChannelGroup::Get(int position) const
{
    if (position < 0 || position >= kCapacity)
        return 0;
    return numbers_[position];
}

void ChannelGroup::Clear()
{
    count_ = 0;
    std::fill(std::begin(numbers_), std::end(numbers_), std::uint8_t{0});
}

void ChannelGroup::Sort()
{
    // Sorts the used slots only; the zeros behind them would otherwise move to the front.
    std::sort(numbers_, numbers_ + count_);
}

int NthChannelInMask(std::uint8_t mask, int n)
{
    // Counts n down at each set bit: mask 0x0A with n = 1 passes channel 1 and returns 3.
    for (int channel = 0; channel < 8; ++channel) {
        if (mask & (1u << channel)) {
            if (n == 0)
                return channel;
            --n;
        }
    }
    return -1;
}

int CountChannelsInMask(std::uint8_t mask)
{
    return std::popcount(mask);
}

int FormatChannelMask(std::uint8_t mask, char* buffer, int length)
{
    if (length > 0)
        buffer[0] = 0;
    const int channels = CountChannelsInMask(mask);
    // Allows each channel a digit and two more characters: "0, 1" takes 5 bytes with its ending
    // zero, and 6 are asked for.
    if (channels == 0 || 3 * channels > length)
        return 0;
    int written = std::snprintf(buffer, static_cast<std::size_t>(length), "%d", NthChannelInMask(mask, 0));
    for (int n = 1; n < channels; ++n)
        written += std::snprintf(buffer + written, static_cast<std::size_t>(length - written), ", %d",
                                 NthChannelInMask(mask, n));
    return written;
}
