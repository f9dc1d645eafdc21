// Pokes to the logging program's DDE service "Quorvex": the start of each
// overload veto ("NewSeismic") and each change of an on-line train
// ("NewVCEvent") on topic "EventsService", both only while a window titled
// "Marovane" exists, and each click assigned by hand ("VelmoraClick") on
// topic "UDFSERVICE".
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Clock.h"
#include "session/VCEventBase.h"

#include <cstdint>
#include <string>

// The record poked as "NewSeismic". Byte-packed, little-endian.
#pragma pack(push, 1)
struct SeismicRecord {
    char name[20];              // +0  "Velmora Click", zero-padded
    StoredSystemTime time;      // +20 system time (UTC) of the poke
    std::uint16_t zero;         // +36
    float level;                // +38 level that started the veto
    std::uint32_t spare;        // +42
};
#pragma pack(pop)
static_assert(sizeof(SeismicRecord) == 46);

bool DdeSeismicToMonProg(float level, std::uint32_t spare);
bool DdeSendEventData(const VCEventBase& train);
// False when the logging program cannot be reached or the poke not sent whole.
bool SendUdfData(const plat::SystemTime& time, float bearing, std::int32_t code);
// "2011-03-01 12:00:05,  3, 45.2": the line SendUdfData pokes.
std::string UdfText(const plat::SystemTime& time, float bearing, std::int32_t code);
// Ends both monitor conversations (tests, and the end of the program).
void EndMonitorConversations();
