/*
 * Gives access to the parts of a record header that a plain member read does not cover. Four bytes
 * at one offset serve as mask, bearing or level through a single pair of byte copies, so a caller
 * must know the record kind, and for a bearing the format version, before picking a view. The
 * other methods turn stored integers into degrees, milliseconds and a correlation, judge whether
 * 36 bytes can be a record, and build reduced copies of a header.
 */
#include "model/ClickHeader.h"

#include "model/SettingsBlocks.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr std::size_t kSharedOffset = 16;   // delay/IPI, mask, bearing or level

template <class T>
T loadShared(const ClickHeader& header)
{
    static_assert(sizeof(T) == 4);
    T value;
    // Copying bytes sidesteps the aliasing rules that reading Delay and IPI through a pointer of
    // another type would break, and it needs no alignment, which the packed struct does not
    // promise.
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&header) + kSharedOffset, sizeof value);
    return value;
}

template <class T>
void storeShared(ClickHeader& header, T value)
{
    static_assert(sizeof(T) == 4);
    std::memcpy(reinterpret_cast<unsigned char*>(&header) + kSharedOffset, &value, sizeof value);
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double clampUnit(double x) { return x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x); }

} // namespace

std::uint32_t ClickHeader::Mask() const { return loadShared<std::uint32_t>(*this); }
void ClickHeader::SetMask(std::uint32_t mask) { storeShared(*this, mask); }
float ClickHeader::StoredBearing() const { return loadShared<float>(*this); }
void ClickHeader::SetStoredBearing(float degrees) { storeShared(*this, degrees); }
float ClickHeader::NoiseLevel() const { return loadShared<float>(*this); }
void ClickHeader::SetNoiseLevel(float level) { storeShared(*this, level); }

double ClickHeader::Bearing(double sampleRate, double maxDelayMs, int formatVersion) const
{
    // The largest possible delay in samples. Without one (no separation or
    // no rate) no delay can be measured: the click lies broadside.
    const double largest = 0.001 * maxDelayMs * sampleRate;
    // The negated comparison also catches a NaN, which a test for largest <= 0.0 would let through
    // to the divisions below.
    if (!(largest > 0.0))
        return 90.0;
    if (formatVersion == 0) {
        // Version-0 files store a bearing made for a 2 ms largest delay.
        const double stored = StoredBearing();
        // The sine of the angle off broadside grows with the delay, so it is rescaled by 2 ms over
        // the given largest delay. A stored 120 with a largest delay of 4 ms gives sin 30 = 0.5,
        // halved to 0.25, whose arcsine is about 14.5, so the bearing is about 104.5 degrees.
        const double x = clampUnit(sampleRate * 0.002 / largest * std::sin(radians(stored - 90.0)));
        return std::isnan(x) ? 90.0 : degrees(std::asin(x)) + 90.0;
    }
    const double delay = Delay + DelayFraction / 127.0;
    // At 48 kHz and 2 ms the largest delay is 96 samples, so a delay of 48 gives acos 0.5 = 60
    // degrees. The clamp turns a delay beyond the largest into 0 or 180 degrees, where acos would
    // give NaN.
    const double bearing = degrees(std::acos(clampUnit(delay / largest)));
    return bearing > 180.0 ? 180.0 : bearing;
}

double ClickHeader::Bearing() const
{
    return Bearing(g_InputWaveFormat.samplesPerSec, g_OfflineAnalysisParams.maxDelayMs,
                   g_ClickFileHeader.formatVersion);
}

double ClickHeader::IpiMs(double sampleRate) const
{
    return sampleRate > 0.0 ? IPI / sampleRate * 1000.0 : 0.0;
}

double ClickHeader::IpiMs() const { return IpiMs(g_InputWaveFormat.samplesPerSec); }

double ClickHeader::Correlation() const { return AngleCorrelation * (1.0 / 32767.0); }

double ClickHeader::SetCorrelation(double value)
{
    // A silent channel gives 0/0 in the correlation; store no correlation.
    if (std::isnan(value))
        value = 0.0;
    // A NaN passes through clampUnit because both of its comparisons fail, so it has to be
    // replaced before this line; converting it to an integer below would be undefined.
    value = clampUnit(value);
    // With value inside -1..1 the product fits 16 bits: 0.5 gives 16383.5, stored as 16383.
    AngleCorrelation = static_cast<std::int16_t>(std::trunc(value * 32767.0));
    return value;
}

bool ClickHeader::IsNotAClick() const
{
    return StartSample == 0 || Samples == 0 || KindOf() != RecordKind::Click || (Peak0 == 0 && Peak1 == 0);
}

bool ClickHeader::FieldsInRange() const
{
    constexpr std::uint16_t DefinedFlags =
        ClickFlagEcho | ClickFlagCreak | ClickFlagClang | ClickFlagSlow | ClickFlagUnprocessed;
    constexpr std::uint8_t LastEventColour = 24;
    return KindOf() != RecordKind::Click ||
           ((Flags & ~DefinedFlags) == 0 && EventColour <= LastEventColour && Tracked <= 1);
}

bool ClickHeader::BeginsARecord() const
{
    switch (KindOf()) {
    case RecordKind::Click:
    case RecordKind::Skipped:
        return Samples != 0;
    case RecordKind::Settings:
    case RecordKind::Gps: {
        // Bytes +0..+7, +9..+15, +20..+29 and +31..+35 are zero; a section
        // start's mask lies in +16..+19, which a GPS fix leaves zero too.
        ClickHeader plain = MakeSettingsHeader(KindOf() == RecordKind::Settings ? Mask() : 0);
        // Kind and Channels are taken over from this header so that they cannot cause a
        // difference; the remaining bytes have to match the pattern exactly. The struct is packed,
        // so no padding disturbs the comparison.
        plain.Kind = Kind;
        plain.Channels = Channels;
        return std::memcmp(&plain, this, sizeof plain) == 0;
    }
    case RecordKind::Noise:
        return true;
    }
    // Reached for a Kind byte without an enumerator, such as 4, which the enum can hold because
    // its underlying type is fixed.
    return false;
}

ClickHeader ClickHeader::WithoutLabels() const
{
    ClickHeader copy = *this;
    copy.EventColour = 0;
    copy.Flags = 0;
    copy.Coda = 0;
    copy.Tracked = 0;
    copy.EventId = 0;
    return copy;
}

std::uint16_t ClickHeader::StoredEventNumber() const
{
    if (EventId != 0)
        return EventId;
    // The step through a signed byte extends the sign: colour 7 stays 7, while 0xFF becomes -1 and
    // then 0xFFFF.
    return static_cast<std::uint16_t>(static_cast<std::int8_t>(EventColour));
}

ClickHeader MakeSettingsHeader(std::uint32_t mask)
{
    // Fields not set here keep their member defaults, zero apart from channel group 3.
    // BeginsARecord compares against this result, so a changed default changes which headers it
    // accepts.
    ClickHeader header;
    header.Kind = static_cast<std::uint8_t>(RecordKind::Settings);
    header.SetMask(mask);
    return header;
}
