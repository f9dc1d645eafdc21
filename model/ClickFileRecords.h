// Records of the click file, after its 18-byte header: each a 36-byte
// ClickHeader and the payload of its kind (a click: n frames of two i16;
// a GPS fix: 61 bytes; a noise measurement: nothing; a section start: the
// settings blocks of its mask, written by the settings-record code).
//
// Appends land whole at the end of the file or not at all; failures are
// reported by the result (the file keeps its reason, ClickFileStream::lastError).
// GUI thread, on the open click file.
#pragma once
#include "model/ClickFileStream.h"
#include "model/ClickHeader.h"
#include "model/GpsInfo.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

inline constexpr std::size_t kRecordHeaderSize = sizeof(ClickHeader);
inline constexpr std::size_t kClickFileHeaderSize = 18;

// A header and its payload at the end of the file; the record's offset, or
// nothing when it could not be written whole.
std::optional<std::uint64_t> AppendRecord(ClickFileStream& file, const ClickHeader& header,
                                          std::span<const std::byte> payload = {});
// A click: its header and n frames (the samples hold at least 2n values).
std::optional<std::uint64_t> AppendClickRecord(ClickFileStream& file, const ClickHeader& header,
                                               const std::int16_t* samples);
// A noise measurement (kind 3, no payload).
std::optional<std::uint64_t> AppendNoiseRecord(ClickFileStream& file, const ClickHeader& header);
// A GPS fix: a fresh header of kind 2, then the 61-byte fix.
std::optional<std::uint64_t> AppendGpsRecord(ClickFileStream& file, const GPSINFO& fix);

// Writes a header over the 36 bytes at a record's offset; nothing else changes.
bool RewriteRecordHeader(ClickFileStream& file, std::uint64_t offset, const ClickHeader& header);

// The header of the record at offset; false when 36 bytes are not there.
bool ReadRecordHeader(ClickFileStream& file, std::uint64_t offset, ClickHeader& header);
// The n frames of the click record at offset (2n values); false when they are not all there.
bool ReadClickSamples(ClickFileStream& file, std::uint64_t offset, std::uint16_t n, std::vector<std::int16_t>& samples);
// The fix of the GPS record at offset.
bool ReadGpsRecord(ClickFileStream& file, std::uint64_t offset, GPSINFO& fix);
