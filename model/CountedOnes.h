// A float count raised by one `times` times over, with the result of doing
// `count += 1.0f` that many times in turn, rounding included, in a few
// steps: a histogram that counts a run of values in integers first adds
// them to its float counts with it, and every count comes out bit for bit
// as if each value had been added on its own.
//
// Threads: any (a pure function).
#pragma once
#include <cstdint>

float CountedOnes(float count, std::uint32_t times);
