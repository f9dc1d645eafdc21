/*
 * Serves records to the file walks out of one buffered block. recordAt and acceptedRecordAt both
 * build on headerAt, which builds on at, and both size the payload with ClickRecordPayload; they
 * differ in the bound they check, the file's length or the spans accepted by the scan. The
 * progress classes limit how often a walk updates the pop-up.
 */
#include "model/ClickFileScanReader.h"

#include "model/ClickFileStream.h"
#include "model/SettingsBlockTable.h"
#include "platform/core/Clock.h"
#include "platform/core/Seams.h"

#include <algorithm>

ClickFileScanReader::ClickFileScanReader(ClickFileStream& file, std::size_t blockBytes)
    : file_(file), blockBytes_(blockBytes)
{
    const std::int64_t size = file.size();
    length_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

const std::byte* ClickFileScanReader::at(std::uint64_t offset, std::size_t count)
{
    // Subtracting, instead of adding count to offset, keeps a huge value from wrapping round and
    // passing the test.
    if (offset > length_ || count > length_ - offset)
        return nullptr;
    if (offset >= bufferStart_ && offset - bufferStart_ + count <= bufferBytes_)
        return buffer_.data() + (offset - bufferStart_);
    // A block, but never more than the file still holds.
    const std::size_t want = static_cast<std::size_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(blockBytes_, length_ - offset), count));
    if (buffer_.size() < want)
        buffer_.resize(want);
    bufferStart_ = offset;
    // The read may come back short; the count kept here stops later calls from using stale bytes
    // beyond it.
    bufferBytes_ = file_.readAt(offset, buffer_.data(), want);
    return bufferBytes_ >= count ? buffer_.data() : nullptr;
}

std::optional<ClickHeader> ClickFileScanReader::headerAt(std::uint64_t offset)
{
    const std::byte* bytes = at(offset, sizeof(ClickHeader));
    if (!bytes)
        return std::nullopt;
    ClickHeader header;
    std::copy_n(bytes, sizeof header, reinterpret_cast<std::byte*>(&header));
    return header;
}

std::optional<ClickRecord> ClickFileScanReader::recordAt(std::uint64_t offset, int version)
{
    const auto header = headerAt(offset);
    if (!header)
        return std::nullopt;
    const auto payload = ClickRecordPayload(*header, version);
    // The subtraction cannot go below zero, since headerAt has found the 36 header bytes within
    // the file. With 436 bytes left, a click of 100 samples just fits and one of 101 ends the
    // walk.
    if (!payload || *payload > length_ - offset - sizeof(ClickHeader))
        return std::nullopt;
    return ClickRecord{*header, offset + sizeof(ClickHeader) + *payload};
}

std::optional<ClickRecord> ClickFileScanReader::acceptedRecordAt(std::uint64_t offset)
{
    const auto header = headerAt(offset);
    if (!header)
        return std::nullopt;
    const auto payload = ClickRecordPayload(*header, kCurrentFormatVersion);
    if (!payload || !file_.holdsAcceptedBytes(offset, sizeof(ClickHeader) + *payload))
        return std::nullopt;
    return ClickRecord{*header, offset + sizeof(ClickHeader) + *payload};
}

std::uint32_t ClickRecordMask(const ClickHeader& header, int version)
{
    const std::uint32_t mask = header.Mask();
    // Below version 3 the stored bits are in the old order and must be translated before they are
    // used for a size.
    return version < 3 ? ConvertOldSettingsMask(mask) : mask;
}

std::optional<std::uint64_t> ClickRecordPayload(const ClickHeader& header, int version)
{
    const std::uint64_t samples = header.Samples;
    switch (header.KindOf()) {
    case RecordKind::Click:
    case RecordKind::Skipped:
        return 4 * samples;
    case RecordKind::Settings:
        return SettingsMaskSize(ClickRecordMask(header, version), version);
    case RecordKind::Gps:
        return kGpsRecordBytes;
    case RecordKind::Noise:
        return 0;
    }
    return std::nullopt;
}

ProgressPace::ProgressPace() : lastShown_(plat::tickCount()) {}

bool ProgressPace::due()
{
    if (++records_ % 256 != 0)
        return false;
    const std::uint32_t now = plat::tickCount();
    // Unsigned subtraction gives the right interval even when the 32-bit tick count has wrapped to
    // zero in between.
    if (now - lastShown_ < 100)
        return false;
    lastShown_ = now;
    return true;
}

void ScanProgress::advance(std::uint64_t done)
{
    // 50 of 200 bytes shows 25; the cap holds the value at 100 if done passes the total.
    if (pace_.due())
        plat::progress().set(static_cast<int>(std::min<std::uint64_t>(done * 100 / total_, 100)));
}

ProgressWindow::ProgressWindow(const char* text) { plat::progress().show("", text); }

ProgressWindow::~ProgressWindow() { plat::progress().close(); }
