// GPS fixes and sections made to order for the map tests: sections at
// whole-minute starts from 12:00:00 on 5 March 2010, and fixes given in
// signed minutes of arc at seconds after the first section's start, each
// in its section. Everything made goes with the fixture.
#pragma once
#include "DisplayTestSupport.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"

namespace disptest {

class MapTest : public DisplayTest {
protected:
    static constexpr plat::SystemTime kFirstStart{2010, 3, 5, 5, 12, 0, 0, 0};
    static constexpr std::uint32_t kRate = 48000;

    void SetUp() override
    {
        DisplayTest::SetUp();
        g_TrackingParams = TrackingParams{};
        g_InputWaveFormat.samplesPerSec = kRate;
    }
    void TearDown() override
    {
        PlotThing::DeleteAll();
        GPSTHING::DeleteAll();
        g_CurrentSection = nullptr;
        DeleteAllSections();
        g_TrackingParams = TrackingParams{};
        DisplayTest::TearDown();
    }
    // A section starting `startSeconds` after the first one, `seconds` long.
    static SectionPoint* Section(double startSeconds, std::uint32_t seconds)
    {
        return new SectionPoint(0, AddSeconds(kFirstStart, startSeconds), seconds * g_InputWaveFormat.samplesPerSec, 0);
    }
    // A valid fix at a position in minutes, `seconds` after the first section's start.
    static GPSTHING* Fix(SectionPoint* section, double seconds, double latitude, double longitude, float course = 0.0f,
                         float speed = 0.0f)
    {
        GPSINFO info{};
        GPSTHING::SetPosition(info, latitude, longitude);
        info.valid = 1;
        info.course = course;
        info.speed = speed;
        info.timeStamp = StoredSystemTime(AddSeconds(kFirstStart, seconds));
        return new GPSTHING(info, section);
    }
};

} // namespace disptest
