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
    if (offset > length_ || count > length_ - offset)
        return nullptr;
    if (offset >= bufferStart_ && offset - bufferStart_ + count <= bufferBytes_)
        return buffer_.data() + (offset - bufferStart_);
    // A block, but never more than the file still holds.
    const std::size_t want = static_cast<std::size_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(blockBytes_, length_ - offset), count));
    if (buffer_.size() < want)
        buffer_.resize(want);
    bufferStart_ = offset;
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

std::uint32_t ClickRecordMask(const ClickHeader& header, int version)
{
    const std::uint32_t mask = header.Mask();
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

void ScanProgress::advance(std::uint64_t done)
{
    // The clock is asked only every few thousand records.
    if (++records_ % 4096 != 0)
        return;
    const std::uint32_t now = plat::tickCount();
    if (lastPercent_ >= 0 && now - lastTick_ < 250)
        return;
    const int percent = static_cast<int>(std::min<std::uint64_t>(done * 100 / total_, 100));
    lastTick_ = now;
    if (percent != lastPercent_) {
        lastPercent_ = percent;
        plat::progress().set(percent);
    }
}
