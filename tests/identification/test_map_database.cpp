// The map over the event database (SQLite through the real ODBC driver):
// the track read from the database's GpsData table and the tracked clicks
// of another file are drawn, each click at its own time, and a click whose
// event is not in memory in the colour of clicks in no event.
#include "tests/support/EventDatabaseTestSupport.h"

#include "display/ColourPalette.h"
#include "display/MapDrawing.h"
#include "model/GpsThing.h"
#include "model/SettingsBlocks.h"
#include "platform/gdi/RecordingContext.h"
#include "session/DatabaseClick.h"

#include <algorithm>

namespace eventdb_test {
namespace {

using MapDatabase = EventDatabaseTest;

std::string Minute(int minutes)
{
    return "2011-03-02 " + std::to_string(11 + (58 + minutes) / 60) + ":" +
           (((58 + minutes) % 60) < 10 ? "0" : "") + std::to_string((58 + minutes) % 60) + ":00";
}

TEST_F(MapDatabase, TrackAndTrackedClicksOfAnotherFileAndAClickWithoutItsEvent)
{
    {
        SqlFile file(DatabasePath());
        file.Run("CREATE TABLE GpsData ( \"Index\" INTEGER PRIMARY KEY, PCTime TIMESTAMP )");
        file.Run("CREATE TABLE OfflineVCEvents ( Id LONG PRIMARY KEY, Colour SHORT, StartDate TIMESTAMP, "
                 "StartDateNum DOUBLE, EndDateNum DOUBLE, Duration DOUBLE, Species CHAR(5), nClicks SHORT, "
                 "FirstFile CHAR(50), LastFile CHAR(50), Comment CHAR(255), MinNumber LONG, BestNumber LONG, "
                 "MaxNumber LONG )");
        file.Run("INSERT INTO OfflineVCEvents ( Id, Colour, nClicks ) VALUES ( 7, 5, 1 )");
    }
    ASSERT_TRUE(Open());
    ASSERT_NE(FindOfflineEvent(EventKindDatabase, 7), nullptr);
    SqlFile file(DatabasePath());
    // A fix a minute from 11:58 to 12:12, steaming north-east.
    for (int i = 0; i <= 14; ++i)
        file.Run("INSERT INTO GpsData ( PCTime, Latitude, Longitude, GPSTime, Heading, Speed, DataStatus ) VALUES ( '" +
                 Minute(i) + "', " + std::to_string(50.0 + 0.002 * i) + ", " + std::to_string(-1.0 + 0.003 * i) +
                 ", 0, 45, 0, 'A' )");
    // Event 7 is in memory, event 8 is not.
    file.Run("INSERT INTO OfflineVCClicks ( EventId, File, Section, ClickNum, \"Date\", DateNum, Angle, Tracked ) "
             "VALUES ( 7, 'other.clk', 1, 1, '" + Minute(5) + "', 0, 45, 1 ), ( 8, 'other.clk', 1, 2, '" +
             Minute(8) + "', 0, 60, 1 )");

    g_TrackingParams = TrackingParams{};
    g_TrackingParams.extraMinutes = 2.0f;
    g_TrackingParams.extraClicks = 1;
    ASSERT_TRUE(LoadGpsFromDatabase());
    ASSERT_TRUE(ReadTrackedClicksFromDatabase());
    int fixes = 0;
    for (const GPSTHING* fix = GPSTHING::First(); fix; fix = GPSTHING::Next(fix))
        ++fixes;
    EXPECT_EQ(fixes, 15);
    ASSERT_EQ(CountDatabaseClicks(), 2);
    EXPECT_EQ(FirstDatabaseClick()->GetNext()->Event, nullptr);

    const PaletteColours saved = ColourPalette;
    ColourPalette[0] = plat::rgb(1, 2, 3);
    ColourPalette[5] = plat::rgb(5, 5, 5);
    MapScene scene;
    scene.area = {0, 0, 600, 400};
    scene.firstFix = GPSTHING::First();
    scene.lastFix = GPSTHING::Last();
    MapExtentInput in;
    in.latitudeMin = GPSTHING::LatitudeMinutes(scene.firstFix->fix);
    in.latitudeMax = GPSTHING::LatitudeMinutes(scene.lastFix->fix);
    in.longitudeMin = GPSTHING::LongitudeMinutes(scene.firstFix->fix);
    in.longitudeMax = GPSTHING::LongitudeMinutes(scene.lastFix->fix);
    in.range = 2.0;
    in.width = 600;
    in.height = 400;
    scene.frame = ZoomedFrame(ComputeMapExtent(in), 1.0, 0, 0);
    plat::RecordingContext dc;
    DrawMap(dc, scene, false);
    ColourPalette = saved;
    const auto& calls = dc.calls();
    const auto has = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
    EXPECT_TRUE(has("SelectPen(0x808080,2,solid)")) << "the track of the section";
    EXPECT_TRUE(has("SelectPen(0x050505,1,solid)")) << "the click of event 7";
    EXPECT_TRUE(has("SelectPen(0x030201,1,solid)")) << "the click without its event";
    // Each click sits on the track at its own time: 12:03 and 12:06 are
    // the fixes 5 and 8 (the ship at speed 0 is where its aerial is).
    const GPSTHING* at5 = GPSTHING::First();
    for (int i = 0; i < 5; ++i)
        at5 = GPSTHING::Next(at5);
    const plat::Point p5 =
        MapProject(scene.frame, GPSTHING::LatitudeMinutes(at5->fix), GPSTHING::LongitudeMinutes(at5->fix));
    EXPECT_TRUE(has("MoveTo(" + std::to_string(p5.x) + "," + std::to_string(p5.y) + ")")) << dc.text();
    GPSTHING::DeleteAll();
    DeleteAllDatabaseClicks();
    g_TrackingParams = TrackingParams{};
}

} // namespace
} // namespace eventdb_test
