/*
 * Adds positioned reads and writes, all-or-nothing appends and a list of trusted byte spans to a
 * plain binary file. readAt and writeAt restore the file pointer through KeepPosition, while
 * append calls writeSome directly and leaves the pointer where the write ended. A successful
 * append also extends the trusted spans, so records written after a scan can be read back.
 */
#include "model/ClickFileStream.h"

#include <algorithm>
#include <cerrno>

namespace {

// Keeps the file pointer of a file while positioned reads and writes move it.
class KeepPosition {
public:
    explicit KeepPosition(BinaryFile& file) : file_(file), position_(file.position()) {}
    ~KeepPosition()
    {
        // A negative position means it could not be determined, so there is nothing to go back to.
        if (position_ >= 0)
            file_.seek(position_);
    }

private:
    BinaryFile& file_;
    std::int64_t position_;
};

} // namespace

void ClickFileStream::acceptRecords(std::vector<Span> spans) { accepted_ = std::move(spans); }

bool ClickFileStream::holdsAcceptedBytes(std::uint64_t offset, std::uint64_t count) const
{
    if (!accepted_)
        return true;
    return std::any_of(accepted_->begin(), accepted_->end(), [&](const Span& span) {
        // The range must fit within a single span, and the subtraction avoids overflow for a large
        // count.
        return offset >= span.begin && offset <= span.end && count <= span.end - offset;
    });
}

void ClickFileStream::trustAppended(std::uint64_t offset, std::uint64_t count)
{
    if (!accepted_)
        return;
    // A span ending at 5000 grows to 5436 when 436 bytes are appended there; if the file's end
    // lies beyond the last span, a new one is started and the gap stays untrusted.
    if (!accepted_->empty() && accepted_->back().end == offset)
        accepted_->back().end += count;
    else
        accepted_->push_back({offset, offset + count});
}

std::size_t ClickFileStream::readAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    KeepPosition keep(*this);
    if (seek(static_cast<std::int64_t>(offset)) < 0) {
        lastError_ = errno;
        return 0;
    }
    // Cleared first, because a successful read does not reset errno; a short read at the end of
    // the file would otherwise be recorded as a failure with an old reason.
    errno = 0;
    std::size_t got = read(buffer, count);
    if (got < count && errno != 0)
        lastError_ = errno;
    return got;
}

bool ClickFileStream::readExactAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    return readAt(offset, buffer, count) == count;
}

std::size_t ClickFileStream::writeSome(std::uint64_t offset, const void* buffer, std::size_t count)
{
    std::size_t allowed = count;
    // With a limit of 1000, writing 300 bytes at 900 allows 100; those go out and the call then
    // reports ENOSPC.
    if (spaceLimit_)
        allowed = offset >= *spaceLimit_ ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(count, *spaceLimit_ - offset));
    if (seek(static_cast<std::int64_t>(offset)) < 0) {
        lastError_ = errno;
        return 0;
    }
    errno = 0;
    std::size_t done = allowed > 0 ? write(buffer, allowed) : 0;
    if (done < allowed)
        lastError_ = errno != 0 ? errno : ENOSPC;
    else if (done < count)
        lastError_ = ENOSPC;
    return done;
}

bool ClickFileStream::writeAt(std::uint64_t offset, const void* buffer, std::size_t count)
{
    KeepPosition keep(*this);
    return writeSome(offset, buffer, count) == count;
}

std::optional<std::uint64_t> ClickFileStream::append(std::span<const std::span<const std::byte>> pieces)
{
    std::int64_t end = size();
    if (end < 0) {
        lastError_ = errno;
        return std::nullopt;
    }
    // One write per record: header and samples gathered first.
    record_.clear();
    for (auto piece : pieces)
        record_.insert(record_.end(), piece.begin(), piece.end());
    auto start = static_cast<std::uint64_t>(end);
    std::size_t done = writeSome(start, record_.data(), record_.size());
    if (done == record_.size()) {
        trustAppended(start, record_.size());
        return start;
    }
    // Take back what went out, so the file ends where it ended.
    int reason = lastError_;
    // Undoes a partial write: a fragment left at the end would be where the next record is
    // appended, and a walk could not step over it.
    truncate(end);
    seek(end);
    lastError_ = reason;
    return std::nullopt;
}
