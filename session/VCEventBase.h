// The part of an on-line train record that leaves the program: the 82 bytes
// poked to the logging program as item "NewVCEvent". The identification's
// train record begins with these fields; list links and running sums that
// follow them never leave the program. Byte-packed, little-endian; copy
// values in and out.
//
// A value type; any thread may use its own copies.
#pragma once
#include "model/TimeStored.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct VCEventBase {
    StoredSystemTime start;             // +0  start of the train
    float duration = 0.0f;              // +16 seconds
    std::uint32_t startSeconds = 0;     // +20 whole seconds since the section start
    std::int32_t clickCount = 0;        // +24
    std::int32_t trainType = 0;         // +28 0 none
    std::int16_t trainCode = 0;         // +32
    float meanBearing = 0.0f;           // +34 degrees
    float meanInterval = 0.0f;          // +38 seconds
    float meanAmplitude = 0.0f;         // +42
    float lastBearing = 0.0f;           // +46
    float lastInterval = 0.0f;          // +50
    float firstBearing = 0.0f;          // +54
    float firstInterval = 0.0f;         // +58
    float unused = -1.0f;               // +62 always -1
    std::int32_t state = 1;             // +66 1 open, 2 classified, 3 ended
    std::uint32_t createdTick = 0;      // +70 tick count at creation
    std::uint32_t changedTick = 0;      // +74 tick count of the last change
    std::int32_t trainNumber = 0;       // +78
};
#pragma pack(pop)
static_assert(sizeof(VCEventBase) == 82, "a train goes out as 82 bytes");
static_assert(offsetof(VCEventBase, trainCode) == 32 && offsetof(VCEventBase, state) == 66);
