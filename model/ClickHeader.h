// The one 36-byte record header of the click file and of every settings
// record: a click, a settings record (section start), a GPS fix or a noise
// measurement. Byte-packed, little-endian, exactly as stored.
//
// Bytes +16..+19 have a different meaning per record kind: a click keeps its
// delay and IPI there (format version 0: an f32 bearing), a settings record
// the u32 mask of its blocks, a noise record an f32 level. Delay and IPI are
// plain fields; the other views go through the accessors below, which copy
// the bytes in and out.
//
// A value type with no shared state; any thread may use its own copies.
// Bearing() and IpiMs() without arguments read the settings blocks and belong
// to the GUI thread.
#pragma once
#include <cstdint>

// Record kinds, byte +8 of the header.
enum class RecordKind : std::uint8_t {
    Click = 0,       // payload: n frames of two interleaved i16 samples
    Settings = 1,    // settings blocks of the mask at +16; a section start in a click file
    Gps = 2,         // a 61-byte GPS fix
    Noise = 3,       // no payload
    Skipped = 5,     // no writer; readers skip its 4n bytes
};

// Click flags, u16 at +22.
enum ClickFlag : std::uint16_t {
    ClickFlagEcho = 1,
    ClickFlagCreak = 2,
    ClickFlagClang = 4,
    ClickFlagSlow = 8,
    ClickFlagUnprocessed = 16,   // stored without measurement while the detector had a backlog
};

// The coda word (ClickHeader::Coda): a click's position in its coda, 1 up,
// with a bit on the coda's first and on its last click.
inline constexpr std::uint16_t kCodaStart = 0x8000;
inline constexpr std::uint16_t kCodaEnd = 0x4000;
inline constexpr std::uint16_t kCodaPosition = 0x3FFF;

// The click-file format version written by this program.
inline constexpr std::int8_t kCurrentFormatVersion = 5;

#pragma pack(push, 1)
struct ClickHeader {
    std::uint16_t ClickNumber = 0;      // +0  low 16 bits of the click number
    std::uint32_t StartSample = 0;      // +2  click: start sample from the section start; noise: sample of the measurement
    std::uint16_t Samples = 0;          // +6  n, samples per channel; the payload is 4n bytes
    std::uint8_t Kind = 0;              // +8  RecordKind
    std::uint8_t Triggers = 0;          // +9  channels that triggered
    std::int16_t AngleCorrelation = 0;  // +10 correlation peak x 32767
    std::int16_t Peak0 = 0;             // +12 peak of abs(sample), channel 0
    std::int16_t Peak1 = 0;             // +14 peak of abs(sample), channel 1
    std::int16_t Delay = 0;             // +16 delay of channel 1 against channel 0, whole samples
    std::int16_t IPI = 0;               // +18 inter-pulse interval in samples
    std::uint8_t EventColour = 0;       // +20 event colour code 0..24; noise 0xFF
    std::uint8_t Type = 0;              // +21 click-type code
    std::uint16_t Flags = 0;            // +22 ClickFlag bits
    std::uint16_t Coda = 0;             // +24 link position (kCodaStart, kCodaEnd carried)
    std::uint16_t Tracked = 0;          // +26 tracked by hand
    std::uint16_t EventId = 0;          // +28 event number; noise 0xFFFF
    std::uint8_t Channels = 3;          // +30 channel group
    std::int8_t DelayFraction = 0;      // +31 sub-sample fraction of the delay x 127
    float FilteredAmplitude = 0.0f;     // +32 linear band level

    // Settings record: the mask of the blocks that follow.
    std::uint32_t Mask() const;
    void SetMask(std::uint32_t mask);
    // Version-0 click: the stored bearing in degrees; a new click holds -999.0 here.
    float StoredBearing() const;
    void SetStoredBearing(float degrees);
    // Noise record: the level.
    float NoiseLevel() const;
    void SetNoiseLevel(float level);

    RecordKind KindOf() const { return static_cast<RecordKind>(Kind); }

    // Bearing in degrees 0..180 from the stored delay: the sample rate, the
    // largest delay (ms) and the format version are given explicitly...
    double Bearing(double sampleRate, double maxDelayMs, int formatVersion) const;
    // ... or taken from InputWaveFormat, the offline AnalysisParams and the
    // ClickFileHeader block.
    double Bearing() const;

    // IPI in ms at the given sample rate, or at the rate of InputWaveFormat.
    double IpiMs(double sampleRate) const;
    double IpiMs() const;

    double Correlation() const;
    // Clamps value to -1..1 (NaN counts as 0), stores trunc(value x 32767)
    // and hands back the value stored.
    double SetCorrelation(double value);

    // True for a header that is not a real click: start sample 0, no samples,
    // another record kind, or both channel peaks 0.
    bool IsNotAClick() const;

    // For a click record: whether its fields lie where the program ever puts
    // them (defined flag bits only, an event colour code 0..24, a tracked
    // word of 0 or 1). A header outside them was damaged or is not a header
    // at all (bytes of a waveform read as one). True for the other kinds.
    bool FieldsInRange() const;

    // Whether the header can begin a record as the program writes each
    // kind: a click (and a kind-5 record) has samples; a section start has
    // nothing but its kind, its mask and the channel group; a GPS fix
    // nothing but its kind and the channel group; a noise measurement is
    // taken as it comes (no payload follows it to mislead the scan).
    // Bytes that fail it (zeros where a crash left the file's end unwritten,
    // a waveform or a record of another kind read as a header) are not a
    // record: a scan can read no further there. An unknown kind fails too.
    bool BeginsARecord() const;

    // The event database's copy of a click (header set 2) as it starts: the
    // same header without the labels that belong to the click file (event
    // colour and number, flags, coda position, tracking).
    ClickHeader WithoutLabels() const;

    // The event number a stored click carries as the program reads it back:
    // its event number, or, in a file that kept only the event colour there,
    // the colour byte taken as a signed number.
    std::uint16_t StoredEventNumber() const;
};
#pragma pack(pop)

static_assert(sizeof(ClickHeader) == 36, "ClickHeader is stored as 36 bytes");

// A header for a settings record of the given mask (kind 1, channel group 3).
ClickHeader MakeSettingsHeader(std::uint32_t mask);
