// Click files for the scan and conversion tests, built record by record in
// memory (every record's offset is kept, so a test knows where each one
// lies), and a test base that opens one as the click file and empties the
// section, GPS and tracked-click lists afterwards.
#pragma once
#include "test_settings_support.h"

#include "model/ClickFileStream.h"
#include "model/ClickHeader.h"
#include "model/GpsThing.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlockTable.h"
#include "model/SettingsLock.h"

#include <cstring>

namespace scan_test {

using settings_test::Bytes;

struct Record {
    std::uint8_t kind;
    std::size_t offset, size;
    std::uint32_t startSample = 0;
    std::uint16_t samples = 0;
};

class ClickFileBuilder {
public:
    explicit ClickFileBuilder(std::int8_t version = kCurrentFormatVersion)
    {
        ClickFileHeader header;
        header.formatVersion = version;
        append(&header, sizeof header);
    }

    // A current-format section start of mask 0x2A807B with this SectionTime.
    ClickFileBuilder& section(std::uint32_t duration, plat::SystemTime start = {2010, 3, 5, 5, 12, 0, 0, 0})
    {
        {
            std::lock_guard<std::mutex> guard(SettingsLock());
            g_SectionTime.start = start;
            g_SectionTime.durationSamples = duration;
        }
        const Bytes record = BuildSettingsRecord(0x2A807B);
        return add(1, record.data(), record.size());
    }

    ClickFileBuilder& click(std::uint32_t startSample, std::uint16_t n, std::uint16_t tracked = 0,
                            std::uint8_t kind = 0)
    {
        ClickHeader header;
        header.StartSample = startSample;
        header.Samples = n;
        header.Kind = kind;
        header.Tracked = tracked;
        header.Peak0 = static_cast<std::int16_t>(startSample & 0x7FFF);
        Bytes record(sizeof header + 4u * n);
        std::memcpy(record.data(), &header, sizeof header);
        for (std::size_t i = sizeof header; i < record.size(); ++i)
            record[i] = static_cast<unsigned char>(i * 7 + startSample);
        add(kind, record.data(), record.size());
        records_.back().startSample = startSample;
        records_.back().samples = n;
        return *this;
    }

    ClickFileBuilder& gps(const GPSINFO& fix)
    {
        ClickHeader header;
        header.Kind = 2;
        Bytes record(sizeof header + sizeof fix);
        std::memcpy(record.data(), &header, sizeof header);
        std::memcpy(record.data() + sizeof header, &fix, sizeof fix);
        return add(2, record.data(), record.size());
    }

    ClickFileBuilder& noise(std::uint32_t sample)
    {
        ClickHeader header;
        header.Kind = 3;
        header.StartSample = sample;
        header.EventColour = 0xFF;
        header.EventId = 0xFFFF;
        return add(3, &header, sizeof header);
    }

    // Any bytes as a record of the given kind.
    ClickFileBuilder& add(std::uint8_t kind, const void* bytes, std::size_t size)
    {
        records_.push_back({kind, bytes_.size(), size});
        append(bytes, size);
        return *this;
    }

    const Bytes& bytes() const { return bytes_; }
    const std::vector<Record>& records() const { return records_; }

private:
    void append(const void* bytes, std::size_t size)
    {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + size);
        std::memcpy(bytes_.data() + at, bytes, size);
    }

    Bytes bytes_;
    std::vector<Record> records_;
};

// A copy of a packed field, so that a check never binds a reference to it.
template <class T>
T Value(T value)
{
    return value;
}

inline GPSINFO Fix(float latitude, char ns, float longitude, char ew, std::int32_t utc)
{
    GPSINFO fix;
    fix.valid = 1;
    fix.latitude = latitude;
    fix.latitudeLetter[0] = ns;
    fix.longitude = longitude;
    fix.longitudeLetter[0] = ew;
    fix.utc = utc;
    fix.timeStamp = plat::SystemTime{2010, 3, 5, 5, 12, 0, 30, 0};
    return fix;
}

inline std::uint32_t ClickCountOfList()
{
    std::uint32_t total = 0;
    for (SectionPoint* s = FirstSection(); s; s = SectionNext(s))
        total += s->clicks;
    return total;
}

class ScanTest : public settings_test::SettingsTest {
protected:
    void TearDown() override
    {
        Forget();
        settings_test::SettingsTest::TearDown();
    }

    // Writes the bytes as a click file and opens it as the click file.
    std::filesystem::path Open(const Bytes& bytes, const std::string& name = "test.clk")
    {
        Forget();
        const auto path = folder_ / name;
        settings_test::writeAll(path, bytes);
        file_ = std::make_unique<ClickFileStream>(path, BinaryFile::Mode::ReadWrite);
        g_ClickFile = file_.get();
        return path;
    }

    // Empties the lists the scan fills and closes the file.
    void Forget()
    {
        GPSTHING::DeleteAll();
        PlotThing::DeleteAll();
        DeleteAllSections();
        g_ClickFile = nullptr;
        file_.reset();
    }

    std::unique_ptr<ClickFileStream> file_;
};

} // namespace scan_test
