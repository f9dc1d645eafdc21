// The map window: which fixes each plot mode shows, zoom and scroll bars,
// the edits of the control panel, panning and measuring with the mouse,
// the readout, the settings saved when it goes, the degenerate extents
// that must still paint, tracked clicks following their headers, and
// pictures of it.
#include "MapWindowFixture.h"
#include "display/MapControlPanel.h"
#include "display/MapMessages.h"
#include "model/DefaultsFile.h"
#include "model/OldClickServices.h"
#include "platform/gdi/Clipboard.h"
#include "platform/ui/PopupMenu.h"

#include <gtest/gtest.h>

namespace {

using namespace disptest;

// Drives the map window from outside, by commands, window messages, typed text and mouse input,
// then compares the window's state, the panel's controls and the painted pixels with what the
// model holds. The model is global: sections, the GPSTHING list, clicks, g_CurrentSection and
// g_TrackingParams. A test fills it, usually before Open(), since the window selects its fixes
// from there. MakeTrack() sets s1_ and s2_, so a test that uses these pointers or needs a track
// calls it first, and TrackClicks() comes after it because its clicks belong to the current
// section. Changing the track moves the numbers that several tests expect.
class MapWindow : public MapWindowTest {
protected:
    // Two sections of 600 s, 900 s apart, a fix a minute, the ship steaming
    // north-east and then east at 10 knots; section 2 is current.
    void MakeTrack()
    {
        // Section 1 runs from 0 to 600 s and section 2 from 900 to 1500 s, so no fix lies between
        // 600 and 900 s. Positions are in minutes of arc: latitude 3000 is 50 degrees north, and
        // longitude -60 is one degree west.
        s1_ = Section(0, 600);
        s2_ = Section(900, 600);
        g_CurrentSection = s2_;
        // Eleven fixes, as both ends count: the last is at 600 s, at 3001.2 and -58.8.
        for (int i = 0; i <= 10; ++i)
            Fix(s1_, 60.0 * i, 3000 + 0.12 * i, -60 + 0.12 * i, 45.0f, 10.0f);
        for (int i = 0; i <= 10; ++i)
            Fix(s2_, 900 + 60.0 * i, 3001.5 + 0.01 * i, -58.3 + 0.16 * i, 90.0f, 10.0f);
    }
    // Tracked clicks of the current section in memory, in events 1..3.
    void TrackClicks()
    {
        const struct {
            std::uint32_t second;
            double bearing;
            std::uint8_t colour;
        } clicks[] = {{60, 40, 1}, {180, 60, 2}, {300, 75, 3}, {420, 100, 1}, {540, 120, 2}};
        // The times count from the start of the section and become sample numbers here. The
        // Tracked flag is set straight in the header, after the click has been added.
        for (const auto& c : clicks) {
            OldClick* click = AddClick(c.second * g_InputWaveFormat.samplesPerSec, c.bearing, 0, c.colour);
            click->HeaderSet(1).Tracked = 1;
        }
    }
    SectionPoint* s1_ = nullptr;
    SectionPoint* s2_ = nullptr;
};

TEST_F(MapWindow, EachPlotModeSelectsItsFixes)
{
    MakeTrack();
    Open();
    const GPSTHING* first = GPSTHING::First();
    const GPSTHING* last = GPSTHING::Last();
    const GPSTHING* firstOfTwo = first;
    // Relies on the list holding the fixes of section 1 before those of section 2, as MakeTrack()
    // added them.
    while (firstOfTwo && firstOfTwo->section != s2_)
        firstOfTwo = GPSTHING::Next(firstOfTwo);
    // Previous mode needs a time to centre on, so it is sent before the loop reaches that mode.
    plat::sendMessage(Map().handle(), MapMsgShowTime, 1200, 0);
    g_TrackingParams.previousHours = 120.0f / 3600;   // two minutes either side of 1200 s
    const struct {
        std::uint32_t command;
        const GPSTHING* first;
        const GPSTHING* last;
        std::uint32_t checked;
    } modes[] = {
        {CmMapSection, firstOfTwo, last, MapCtlSection},
        {CmMapFile, first, last, MapCtlFile},
        {CmMapPrevious, nullptr, nullptr, MapCtlPrevious},
    };
    // Previous stands last so that the map is still in that mode for the checks below the loop.
    // Its null entries skip the pointer comparison, as its ends are checked by their times
    // instead.
    for (const auto& m : modes) {
        SCOPED_TRACE(m.command);
        Command(m.command);
        EXPECT_TRUE(Panel().isChecked(static_cast<int>(m.checked)));
        if (m.first) {
            EXPECT_EQ(Map().FirstFix(), m.first);
            EXPECT_EQ(Map().LastFix(), m.last);
        }
    }
    // Previous: 1080 s to 1320 s, the fixes at 1080, 1140 ... 1320.
    ASSERT_TRUE(Map().FirstFix() && Map().LastFix());
    EXPECT_EQ(Map().FirstFix()->seconds, 1080);
    EXPECT_EQ(Map().LastFix()->seconds, 1320);
    EXPECT_TRUE(Panel().isEnabled(MapCtlHours));
    // The hours edit has a meaning in Previous mode alone, so going back to File must disable it
    // again.
    Command(CmMapFile);
    EXPECT_FALSE(Panel().isEnabled(MapCtlHours));
}

TEST_F(MapWindow, ASectionWithoutFixesShowsNoGpsData)
{
    MakeTrack();
    // The other two sections keep their fixes, so an empty selection here comes from the choice of
    // section and not from an empty list.
    g_CurrentSection = Section(3000, 60);
    Open();
    Command(CmMapSection);
    EXPECT_EQ(Map().FirstFix(), nullptr);
    // The pane is white but for the centred text.
    Pane().repaintNow();
    bool dark = false;
    // One row at half height is enough, as the text is centred. Any pixel that is not white
    // counts, whatever its colour.
    for (int x = 0; x < Pane().clientWidth(); ++x)
        dark = dark || Pane().bufferPixel(x, Pane().clientHeight() / 2) != plat::colours::White;
    EXPECT_TRUE(dark);
    Grab("map_no_gps_data");
}

TEST_F(MapWindow, ZoomNeverBelowOneAndTheBarsShowOnlyWhenZoomed)
{
    MakeTrack();
    TrackClicks();
    Open();
    const double step = g_TrackingParams.zoomStep;
    EXPECT_FALSE(Pane().isScrollBarShown(plat::ScrollBarKind::Horizontal));
    Command(CmMapZoomIn);
    Command(CmMapZoomIn);
    // Each zoom in multiplies by the step. With a step of about 1.414 two of them give a zoom of
    // about 2.
    EXPECT_NEAR(Map().Zoom(), step * step, 1e-6);
    for (plat::ScrollBarKind bar : {plat::ScrollBarKind::Horizontal, plat::ScrollBarKind::Vertical}) {
        EXPECT_TRUE(Pane().isScrollBarShown(bar));
        EXPECT_EQ(Pane().scrollInfo(bar).maximum, MapScrollMaximum(step * step));
        // Half of the maximum means that zooming keeps the view centred.
        EXPECT_EQ(Pane().scrollInfo(bar).position, MapScrollMaximum(step * step) / 2);
    }
    // The scale edit shows the zoomed scale.
    EXPECT_EQ(Panel().text(MapCtlScale), MapScaleText(Map().Zoom() * Map().Extent().yScale));
    Grab("map_zoomed_twice");
    Pane().triggerScroll(plat::ScrollBarKind::Horizontal, plat::ScrollAction::PageDown);
    // From the middle a single page reaches the end of the bar.
    EXPECT_EQ(Pane().scrollPosition(plat::ScrollBarKind::Horizontal), MapScrollMaximum(step * step));
    // One zoom out more than there were zooms in: the third would go below 1 and must stop at
    // exactly 1.
    for (int i = 0; i < 3; ++i)
        Command(CmMapZoomOut);
    EXPECT_EQ(Map().Zoom(), 1.0);
    EXPECT_FALSE(Pane().isScrollBarShown(plat::ScrollBarKind::Horizontal));
    EXPECT_FALSE(Pane().isScrollBarShown(plat::ScrollBarKind::Vertical));
}

TEST_F(MapWindow, ZoomInNeedsFixes)
{
    Open();
    Command(CmMapZoomIn);
    EXPECT_EQ(Map().Zoom(), 1.0);
}

TEST_F(MapWindow, EditsTakeOnlyNumbersInRange)
{
    MakeTrack();
    Open();
    // The rows build on each other: a refused text leaves the value as it was, so the expected
    // value is the one in force after the row. The range starts at 2 and refuses 0, 150 and
    // letters before it takes 5; the hours start at 1 and refuse 100.5 before they take 2.5.
    const struct {
        int id;
        const char* text;
        float expected;
    } cases[] = {
        {MapCtlRange, "0", 2.0f},     {MapCtlRange, "150", 2.0f},   {MapCtlRange, "abc", 2.0f},
        {MapCtlRange, "5", 5.0f},     {MapCtlHours, "100.5", 1.0f}, {MapCtlHours, "2.5", 2.5f},
    };
    for (const auto& c : cases) {
        // The hours edit is disabled outside Previous mode, so it is enabled here to make its rows
        // independent of the plot mode.
        Panel().setEnabled(c.id, true);
        Panel().typeText(c.id, c.text);
        Process();
        const float value = c.id == MapCtlRange ? g_TrackingParams.range : g_TrackingParams.previousHours;
        EXPECT_EQ(value, c.expected) << c.id << " \"" << c.text << "\"";
    }
    // Both limits are allowed, 0 and 1000, unlike the range, where 0 is refused. The first three
    // rows leave the initial 300 in place, the empty text among them.
    const struct {
        const char* text;
        std::uint32_t expected;
    } lengths[] = {{"1001", 300}, {"-1", 300}, {"", 300}, {"1000", 1000}, {"0", 0}};
    for (const auto& l : lengths) {
        Panel().typeText(MapCtlArrayLength, l.text);
        const std::uint32_t length = g_TrackingParams.arrayLength;
        EXPECT_EQ(length, l.expected) << '"' << l.text << '"';
    }
}

TEST_F(MapWindow, FixedScaleAndItsUpDown)
{
    MakeTrack();
    Open();
    // The map starts on automatic scale, where the scale cannot be edited.
    EXPECT_FALSE(Panel().isEnabled(MapCtlScale));
    Panel().click(MapCtlAuto);
    Process();
    EXPECT_TRUE(Panel().isEnabled(MapCtlScale));
    Panel().typeText(MapCtlScale, "40");
    Process();
    EXPECT_NEAR(Map().Extent().yScale, 40.0, 1e-6);
    EXPECT_EQ(g_TrackingParams.autoScale, 0);
    Panel().pressUpDown(MapCtlScaleUpDown, true);
    Process();
    // One press upwards multiplies by the zoom step, the same factor as a zoom in.
    EXPECT_EQ(Panel().text(MapCtlScale), MapScaleText(40.0 * g_TrackingParams.zoomStep));
    // The scale is read back from its text: 56.56 shows, and counts, as 56.
    EXPECT_NEAR(Map().Extent().yScale, 56.0, 1e-6);
    // The pane's "Reset Plot" reaches the window.
    plat::sendMessage(Pane().handle(), plat::WM_COMMAND, CmMapResetPlot, 0);
    Process();
    EXPECT_TRUE(Panel().isChecked(MapCtlAuto));
    EXPECT_FALSE(Panel().isEnabled(MapCtlScale));
}

// "Reset Plot" after zooming and panning shows the map as it was first drawn.
TEST_F(MapWindow, ResetPlotGivesBackTheFirstPicture)
{
    MakeTrack();
    TrackClicks();
    Open();
    const auto picture = [this] {
        // Pending messages are handled first, so that the buffer holds the finished painting when
        // its pixels are read.
        Process();
        std::vector<plat::ColourRef> pixels;
        for (int y = 0; y < Pane().clientHeight(); ++y)
            for (int x = 0; x < Pane().clientWidth(); ++x)
                pixels.push_back(Pane().bufferPixel(x, y));
        return pixels;
    };
    const std::vector<plat::ColourRef> first = picture();
    const MapFrame frame = Map().VisibleFrame();
    const std::string scale = Panel().text(MapCtlScale);
    Command(CmMapZoomIn);
    Press({100, 100});
    Move({160, 130});
    Release({160, 130});
    // Makes sure that the zoom and the drag did change the picture; otherwise the comparison after
    // the reset would prove nothing.
    ASSERT_NE(picture(), first);
    plat::sendMessage(Pane().handle(), plat::WM_COMMAND, CmMapResetPlot, 0);
    EXPECT_EQ(Map().Zoom(), 1.0);
    EXPECT_FALSE(Pane().isScrollBarShown(plat::ScrollBarKind::Horizontal));
    EXPECT_EQ(Panel().text(MapCtlScale), scale);
    EXPECT_EQ(Map().VisibleFrame().left, frame.left);
    EXPECT_EQ(Map().VisibleFrame().top, frame.top);
    EXPECT_TRUE(picture() == first);
    Grab("map_after_reset");
}

TEST_F(MapWindow, MeasureReadsDistanceAndAngleAndGoesOnRelease)
{
    MakeTrack();
    TrackClicks();
    Open();
    Command(CmMapMeasure);
    EXPECT_EQ(Map().MouseMode(), MapMouseMeasure);
    const MapFrame f = Map().VisibleFrame();
    // The two points lie one minute of latitude apart on the same meridian. That is one nautical
    // mile, about 1.852 km, due north, hence the angle 0. Only "1.8" is compared, since the points
    // are rounded to whole pixels.
    const plat::Point start = MapProject(f, 3001, -59);
    const plat::Point north = MapProject(f, 3002, -59);
    Press(start);
    // The state is 1 while measuring is chosen but no drag is under way, and 2 from press to
    // release.
    EXPECT_EQ(Pane().MeasureState(), 2);
    EXPECT_TRUE(Pane().HasMeasureLabel());
    Move(north);
    const std::string text = Pane().MeasureLabel();
    EXPECT_EQ(text.substr(0, 9), "Dist. 1.8") << text;
    EXPECT_NE(text.find("Ang. 0°"), std::string::npos) << text;
    Grab("map_measuring");
    Release(north);
    EXPECT_EQ(Pane().MeasureState(), 1);
    EXPECT_FALSE(Pane().HasMeasureLabel());
    // Miles when the option says so.
    g_TrackingParams.metric = 0;
    Press(start);
    Move(north);
    // Read before the release, which takes the label away.
    EXPECT_NE(Pane().MeasureLabel().find("miles"), std::string::npos);
    Release(north);
}

TEST_F(MapWindow, PanFollowsTheMouseAndTheReadoutTheCursor)
{
    MakeTrack();
    Open();
    const MapFrame before = Map().VisibleFrame();
    Press({100, 100});
    Move({150, 100});
    Release({150, 100});
    const MapFrame after = Map().VisibleFrame();
    // The map moves with the mouse: dragging 50 pixels to the right brings in what lies further
    // west, so the left edge falls by 50 pixels' worth of longitude. The drag is level, so the top
    // must not move.
    EXPECT_NEAR(after.left, before.left - 50 / before.xScale, 1e-3);
    EXPECT_NEAR(after.top, before.top, 1e-6);
    // Pixel 0, 0 is the top left corner of the frame, so its position is known without projecting:
    // top is the latitude, left the longitude.
    Pane().mouseMove({{0, 0}, plat::MouseButton::None, 0});
    EXPECT_EQ(Map().Readout(), MapPositionText({after.top, after.left}));
    Pane().mouseLeave();
    EXPECT_EQ(Map().Readout(), "");
    // Without fixes the left button does nothing.
    GPSTHING::DeleteAll();
    Command(CmMapMeasure);
    Press({10, 10});
    // The command alone gives state 1; with fixes the press would have made it 2.
    EXPECT_EQ(Pane().MeasureState(), 1);
}

// A zero range with one fix, and fixes next to the pole, still paint.
TEST_F(MapWindow, DegenerateExtentsPaint)
{
    // In the first case both fixes have the same latitude and the range adds nothing, so the
    // extent has no height of its own. In the second the latitude is 5399.4 minutes, just short of
    // the pole at 5400, where a degree of longitude shrinks to almost nothing.
    const struct {
        const char* name;
        double latitude;
        float range;
    } cases[] = {{"range 0, one fix", 3000, 0.0f}, {"89.99 N", 89.99 * 60, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionPoint* s = Section(0, 600);
        g_CurrentSection = s;
        Fix(s, 0, c.latitude, 10);
        Fix(s, 60, c.latitude + (c.range > 0 ? 0.001 : 0), 10.5);
        g_TrackingParams.range = c.range;
        Open();
        Map().UpdatePlot(true, true);
        const MapExtent& e = Map().Extent();
        // A division by a zero span or by a vanishing cosine would show here as an infinite scale
        // or NaN.
        EXPECT_TRUE(std::isfinite(e.xScale) && std::isfinite(e.yScale) && e.LongitudeSpan() > 0);
        // The order matters: the window goes before the fixes it draws, and the fixes and the
        // current section pointer go before the sections they refer to.
        Close();
        GPSTHING::DeleteAll();
        g_CurrentSection = nullptr;
        DeleteAllSections();
    }
}

// A section cut out of the file takes its fixes along: the map selects its
// fixes again instead of drawing freed ones.
TEST_F(MapWindow, FixesDeletedUnderTheMapAreSelectedAgain)
{
    MakeTrack();
    Open();
    // The map must hold a fix of section 1 as its first, or deleting that section would not touch
    // its selection.
    ASSERT_EQ(Map().FirstFix()->section, s1_);
    GPSTHING::DeleteSection(s1_);
    Map().UpdatePlot(false, false);
    Pane().invalidate();
    Pane().repaintNow();
    ASSERT_TRUE(Map().FirstFix());
    EXPECT_EQ(Map().FirstFix()->section, s2_);
    // This time UpdatePlot() is not called, so painting alone has to notice that the fixes are
    // gone.
    GPSTHING::DeleteAll();
    Pane().invalidate();
    Pane().repaintNow();
    EXPECT_EQ(Map().FirstFix(), nullptr);
}

TEST_F(MapWindow, TrackingSettingsAreSavedWhenTheWindowGoes)
{
    // Puts the defaults into the file first, so that the values read back further down can only
    // come from closing the window.
    ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    MakeTrack();
    Open();
    Panel().typeText(MapCtlRange, "7");
    Command(CmMapGrid);
    EXPECT_EQ(g_TrackingParams.grid, 0);
    EXPECT_FALSE(Panel().isChecked(MapCtlGrid));
    Close();
    EXPECT_EQ(g_MapWindow, nullptr);
    // Wipes the values in memory; without this the checks after loading would pass even if nothing
    // had been saved.
    g_TrackingParams = TrackingParams{};
    ASSERT_EQ(LoadDefaultSettings(BitTrackingParams), BitTrackingParams);
    const float range = g_TrackingParams.range;
    EXPECT_EQ(range, 7.0f);
    EXPECT_EQ(g_TrackingParams.grid, 0);
}

TEST_F(MapWindow, ATrackedClickFollowsItsHeaderWithinItsOwnSection)
{
    MakeTrack();
    ClickHeader header{};
    header.StartSample = 5 * kRate;
    header.Tracked = 1;
    // Both copies carry the same header and differ in their section alone, so only the section can
    // tell them apart.
    auto* inOne = new PlotThing(header, 10, s1_);
    auto* inTwo = new PlotThing(header, 20, s2_);
    Open();
    // A header change of a click of the current section reaches its copy there only.
    g_CurrentSection = s1_;
    OldClick* click = AddClick(5 * kRate, 30.0);
    click->HeaderSet(1).Tracked = 1;
    click->SetEventInfo(1, 4, 7);
    EXPECT_EQ(inOne->header.EventColour, 7);
    EXPECT_EQ(inTwo->header.EventColour, 0);
    // Untracking removes the copy of the given section only.
    PlotThing::Remove(header, s2_);
    // inTwo must not be used from here on.
    EXPECT_EQ(PlotThing::Count(), 1u);
    EXPECT_EQ(PlotThing::First(), inOne);
    EXPECT_EQ(inOne->GetTime(), 5u);
}

TEST_F(MapWindow, ThePanesMenuAndBothCopies)
{
    MakeTrack();
    TrackClicks();
    Open();
    std::vector<std::string> offered;
    // The chooser stands in for the user: it notes the texts offered and picks "Copy Plot". It
    // refers to the local list, so the previous chooser is put back before the test ends.
    const auto previous = plat::PopupMenu::setChooser([&](const std::vector<plat::PopupItem>& items) {
        for (const plat::PopupItem& item : items)
            offered.push_back(item.text);
        return CmMapCopyPlot;
    });
    Pane().mouseDown({{50, 50}, plat::MouseButton::Right, plat::KsRightButton});
    // Lets the chosen command arrive before the clipboard is read.
    Process();
    plat::PopupMenu::setChooser(previous);
    EXPECT_EQ(offered, (std::vector<std::string>{"Copy Plot", "Reset Plot", "Plot Options..."}));
    const std::string pane = plat::clipboardSvg();
    EXPECT_NE(pane.find("VelmoraClick"), std::string::npos);
    EXPECT_NE(pane.find("Map"), std::string::npos);
    EXPECT_EQ(pane.find("n.mile"), std::string::npos) << "the pane's copy has no scale bar";

    Command(CmMapCopyPlot);
    const std::string window = plat::clipboardSvg();
    EXPECT_NE(window.find("n.mile"), std::string::npos) << "the window's copy has its scale bar";
}

TEST_F(MapWindow, PicturesInEachPlotMode)
{
    MakeTrack();
    TrackClicks();
    Open();
    plat::sendMessage(Map().handle(), MapMsgShowTime, 1200, 0);
    // 0.1 hours are 360 s, so Previous covers 840 to 1560 s: the whole of section 2 and nothing of
    // section 1, whose last fix is at 600 s.
    g_TrackingParams.previousHours = 0.1f;
    for (const auto& [command, name] : {std::pair{CmMapFile, "map_mode_file"},
                                        std::pair{CmMapSection, "map_mode_section"},
                                        std::pair{CmMapPrevious, "map_mode_previous"}}) {
        Command(command);
        Grab(name);
    }
}

} // namespace
