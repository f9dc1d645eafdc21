// Classification by the first accepting type, and the pens and brushes
// the displays draw the click types with.
#include "tests/session/test_identification_support.h"

#include "display/ClickTypePens.h"
#include "identification/ClickClassifier.h"
#include "model/ClickTypeServices.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/SecondLevelTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace idtest;

namespace {

// Runs the click classifier on a synthetic tone and checks which type's code comes back, and which
// pen and brush a code is drawn with. The two take different routes: ClassifyNormal goes by the
// type list itself, while pens and brushes come from per-code tables that BuildCodeTables must
// fill first. ToneClick supplies the click, and PeakType the types whose range takes its peak in
// or leaves it out. The last test works through process-wide settings and trigger parameters, so
// it resets them before its local settings object dies.
TClickIdSettings Empty() { return TClickIdSettings(TClickIdSettings::NoFiles{}); }

// A 5 kHz tone burst of 512 frames.
std::unique_ptr<OldClick> ToneClick()
{
    std::vector<std::int16_t> frames(1024);
    for (int i = 0; i < 512; ++i) {
        const double shape = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / 511);
        // The shape is 0 at both ends of the burst and close to 1 in the middle, so samples stay
        // within 8000 either way and fit 16 bits.
        const auto v = static_cast<std::int16_t>(8000 * shape * std::sin(2 * std::numbers::pi * 5000 * i / 44100.0));
        frames[static_cast<std::size_t>(2 * i)] = frames[static_cast<std::size_t>(2 * i + 1)] = v;
    }
    NewClick open;
    open.Set(frames.data(), 1000);
    return open.MakeOldClick(frames.data(), 1024, 512, 3, 1);
}

// A type that accepts only peak frequencies within [low, high].
std::shared_ptr<TClickIdNormal> PeakType(const std::string& name, std::uint8_t code, double low, double high)
{
    auto type = NormalType(name, code, TestPeakFrequency);
    type->PeakFrequencySearch1 = 20000;
    type->PeakFrequencyRange0 = low;
    type->PeakFrequencyRange1 = high;
    return type;
}

} // namespace

TEST(Classification, TheTablesFollowTheLaterTypeOfACodeButClassificationTheFirst)
{
    TClickIdSettings s = Empty();
    auto first = NormalType("first", 7);
    first->Colour = 0x0000FF;
    auto later = NormalType("later", 7);
    later->Colour = 0x00FF00;
    s.normalTypes = {first, later};
    s.BuildCodeTables();
    EXPECT_EQ(ClickTypePen(s, 7), (plat::PenStyle{0x00FF00, 1, plat::PenSolid}));
    EXPECT_EQ(ClickTypeBrush(s, 7), (plat::BrushStyle{0x00FF00, plat::BrushSolid}));
    // No type has code 8, so both lookups come back empty rather than with a default style.
    EXPECT_FALSE(ClickTypePen(s, 8).has_value());
    EXPECT_FALSE(ClickTypeBrush(s, 8).has_value());

    // Classification still stops at the first type that accepts.
    auto click = ToneClick();
    EXPECT_EQ(ClassifyNormal(s, *click), 7);
}

TEST(Classification, FirstAcceptingTypeInListOrder)
{
    g_OfflineAnalysisParams.highPass = 0;
    auto click = ToneClick();
    // The tone lies at 5000 Hz, so 4000 to 6000 and 4500 to 5500 take it in and the other ranges
    // do not. When both accept, code 3 wins over 2 by its place in the list, not by its size.
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<TClickIdSet>> types;
        std::uint8_t code;
    } cases[] = {
        {"no types", {}, 0},
        {"none accepts", {PeakType("a", 1, 8000, 9000), PeakType("b", 2, 100, 200)}, 0},
        {"the second accepts", {PeakType("a", 1, 8000, 9000), PeakType("b", 2, 4500, 5500)}, 2},
        {"both accept", {PeakType("a", 3, 4000, 6000), PeakType("b", 2, 4500, 5500)}, 3},
        {"no tests first", {NormalType("any", 9, 0), PeakType("b", 2, 4500, 5500)}, 9},
    };
    TClickIdSettings s = Empty();
    for (const Case& c : cases) {
        s.normalTypes = c.types;
        EXPECT_EQ(ClassifyNormal(s, *click), c.code) << c.what;
    }
    g_OfflineAnalysisParams = AnalysisParams{};
}

TEST(Classification, ByTheSchemeOfTheProcessSettings)
{
    TClickIdSettings s = Empty();
    s.normalTypes = {NormalType("any", 12, 0)};
    s.BuildCodeTables();
    TClickIdSettings* saved = g_ClickIdSettings;
    // ClassifyClick takes no settings argument and works on this pointer. It has to be restored
    // before s goes out of scope, or it would dangle.
    g_ClickIdSettings = &s;
    InstallClickClassifier();
    auto click = ToneClick();

    struct Case {
        std::uint32_t scheme;
        std::uint8_t code;
        bool prepared;
    } cases[] = {{ClickIdNormal, 12, true}, {ClickIdMatlab, 0, false}, {ClickIdNone, 0, false}, {7, 0, false}};
    for (const Case& c : cases) {
        s.idScheme = c.scheme;
        EXPECT_EQ(ClassifyClick(*click), c.code) << c.scheme;
        EXPECT_EQ(PrepareClickId(0), c.prepared);
    }

    // A classified new click gets its code before its delay is measured.
    s.idScheme = ClickIdNormal;
    g_TriggerParams.classifyNewClicks = 1;
    auto fresh = ToneClick();
    EXPECT_TRUE(SecondLevelTrigger(*fresh, false));
    EXPECT_EQ(+fresh->HeaderSet(1).Type, 12);
    g_TriggerParams.classifyNewClicks = 0;

    installClickTypeServices(nullptr);
    g_ClickIdSettings = saved;
}
