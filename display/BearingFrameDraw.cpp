// The frame around the plot pane: layout, header texts, axis end labels,
// the rotated axis title, the click count and the legend below the pane.
#include "display/BearingTimeDisplay.h"

#include "acquisition/DetectionCommand.h"
#include "display/NightDay.h"
#include "display/PlotSymbols.h"
#include "display/PrintfText.h"
#include "display/SafeNumbers.h"
#include "display/TextRoom.h"
#include "session/ClickIdSet.h"
#include "display/ClickTypePens.h"
#include "model/Level.h"
#include "model/NoiseThing.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "platform/gdi/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

constexpr int kModeDetecting = 2;

} // namespace

void BearingTimeDisplay::Layout(int width, int height, int h, int w)
{
    FrameLayout& l = layout_;
    l.charHeight = h;
    l.charWidth = w;
    l.client = {0, 0, width, height};
    // Below the header texts, a row for the times of the time ticks, above
    // the pane.
    l.frame.top = (3 * h) / 2 + h + 1;
    l.frame.bottom = height - h / 2 - (g_DisplayParams.showColours ? 20 : 0);
    l.frame.left = 5 * w;   // room for the axis end labels beside the title
    l.frame.right = width - 2 * w;
    l.header = {0, 0, width, l.frame.top};
    l.count = {l.frame.right - 15 * w, l.frame.bottom, width, height};
}

void BearingTimeDisplay::Paint(plat::DrawContext& dc)
{
    if (g_FastStore.load() != 0) {
        TextRoom(layout_.client)
            .Text(dc, layout_.frame.left, 3,
                  "Buffer Overflowing: Clicks are saved and processing will be completed offline");
        return;
    }
    PaintFrame(dc, false);
    if (plot_.windowStart != lastPaintStart_) {
        lastPaintStart_ = plot_.windowStart;
        ShowPositionAtStart();
    }
}

void BearingTimeDisplay::PaintFrame(plat::DrawContext& dc, bool)
{
    const plat::TextMetrics metrics = dc.textMetrics();
    Layout(layout_.client.width(), layout_.client.height(), metrics.height, metrics.aveCharWidth);
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    legendBoxesValid = false;
    const plat::BrushStyle brush = dc.brush();
    // The texts stand in the window around the pane.
    TextRoom room(layout_.client);
    room.KeepFree(layout_.frame);
    if (g_DisplayParams.showColours)
        DrawLegend(dc, room);
    DrawFrame(dc, room);
    dc.selectBrush(brush);
}

namespace {

// The header's time at the window start in its three lengths.
struct TimeTexts {
    std::string full;    // as the time format asks
    std::string brief;   // the double form without its section time
    std::string bare;    // the clock alone
};

TimeTexts HeaderTimes(std::uint32_t windowStart, int format)
{
    const double rate = DisplaySampleRate();
    const double t = rate > 0.0 ? windowStart / rate : 0.0;
    const long whole = static_cast<long>(t);
    const long h = whole / 3600;
    const long m = whole / 60 - 60 * h;
    const double s = t - 60.0 * m - 3600.0 * h;
    const plat::SystemTime utc = AddSeconds(g_SectionTime.start, t);
    const int tenths = utc.milliseconds / 100;
    const std::string utcText = PrintfText("UTC - %s.%d", FormatDateTime(utc).c_str(), tenths);
    const std::string utcClock = PrintfText("%s.%d", FormatTime(utc, 0).c_str(), tenths);
    const std::string sectionClock = PrintfText("%2.2ld:%2.2ld:%06.3f s", h, m, s);
    const std::string sectionText = "Section - " + sectionClock;
    switch (format) {
    case 0: return {utcText, utcText, utcClock};
    case 1: return {sectionText, sectionText, sectionClock};
    case 2: return {utcText + "  " + sectionText + "   ", utcText, utcClock};
    default: return {};
    }
}

// What the header strip shows, fullest first: where the texts would run into
// each other, the first of these that fits is drawn.
struct HeaderChoice {
    std::string TimeTexts::*time;
    bool noise;
    bool duration;
};
const HeaderChoice HeaderChoices[] = {
    {&TimeTexts::full, true, true},
    {&TimeTexts::full, false, true},     // the average noise goes first,
    {&TimeTexts::brief, false, true},    // then the section time of the double form,
    {&TimeTexts::brief, false, false},   // then the duration,
    {&TimeTexts::bare, false, false},    // and last the time loses its name and date.
};

// The average level of the section's noise records in dB, while detection
// is not running and there are any.
std::optional<std::string> AverageNoiseText()
{
    if (plat::applicationMode() == kModeDetecting)
        return std::nullopt;
    double sum = 0.001;
    int n = 0;
    for (const NoiseThing* noise = NoiseThing::First(); noise; noise = noise->Next()) {
        sum += noise->Level();
        ++n;
    }
    if (n == 0)
        return std::nullopt;
    const float db = AmplitudeToDb(static_cast<float>(sum / n), g_InputDeviceParams.BitsPerSample(),
                                   g_TriggerParams.adcRangeVolts, g_TriggerParams.sensitivityDb);
    return PrintfText("Ave' Noise %3.3g dB", static_cast<double>(db));
}

} // namespace

std::string BearingTimeDisplay::HeaderText() const
{
    return HeaderTimes(plot_.windowStart, g_DisplayParams.timeShown).full;
}

// The time on the left, the duration at the frame's right end and the
// average noise to the left of it, a character apart at least.
void BearingTimeDisplay::DrawHeader(plat::DrawContext& dc, TextRoom& room)
{
    const FrameLayout& l = layout_;
    const int y = l.charHeight / 4;
    const int left = l.frame.left + 2;
    const TimeTexts times = HeaderTimes(plot_.windowStart, g_DisplayParams.timeShown);
    const std::string duration = PrintfText("duration: %5.1f s", static_cast<double>(plot_.windowLength));
    const std::optional<std::string> noise = AverageNoiseText();
    const int durationLeft = l.frame.right - dc.textExtent(duration).width;
    const int noiseRight = std::min(l.frame.right - 20 * l.charWidth, durationLeft - l.charWidth);
    const int noiseLeft = noise ? noiseRight - dc.textExtent(*noise).width : 0;

    const HeaderChoice* chosen = &HeaderChoices[std::size(HeaderChoices) - 1];
    for (const HeaderChoice& choice : HeaderChoices) {
        const bool withNoise = choice.noise && noise;
        const int room = withNoise ? noiseLeft : choice.duration ? durationLeft : l.client.right + l.charWidth;
        if (left + dc.textExtent(times.*choice.time).width + l.charWidth <= room) {
            chosen = &choice;
            break;
        }
    }
    dc.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
    const std::string& time = times.*chosen->time;
    room.Text(dc, left, y, time);
    // The readout of the cursor in the middle of what the texts leave free.
    const int freeLeft = left + dc.textExtent(time).width + l.charWidth;
    const int freeRight = (chosen->noise && noise ? noiseLeft : chosen->duration ? durationLeft : l.frame.right) -
                          l.charWidth;
    const int readoutWidth = dc.textExtent(readout_).width;
    if (!readout_.empty() && readoutWidth <= freeRight - freeLeft)
        room.Text(dc, (freeLeft + freeRight - readoutWidth) / 2, y, readout_);
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    if (chosen->duration)
        room.Text(dc, l.frame.right, y, duration);
    if (chosen->noise && noise)
        room.Text(dc, noiseRight, y, *noise);
}

std::array<std::string, 3> BearingTimeDisplay::AxisTexts() const
{
    const float maxIci = g_DisplayParams.maxIci;
    const bool milliseconds = maxIci <= 0.01f;
    switch (g_DisplayParams.verticalAxis) {
    case 0: return {PrintfText("%d", plot_.bearingMin), PrintfText("%d", plot_.bearingMax), "Bearing"};
    case 1:
        return {PrintfText("%.1f", milliseconds ? maxIci * 1000.0 : static_cast<double>(maxIci)), "0.0",
                PrintfText("Inter click interval %s", milliseconds ? "ms" : "(s)")};
    case 2:
        return {PrintfText("%d", static_cast<int>(g_DisplayParams.maxAmplitude)),
                PrintfText("%d", static_cast<int>(g_DisplayParams.minAmplitude)),
                g_DisplayParams.filteredAmplitudes ? "rms Amplitude (dB)" : "Peak Amplitude (dB)"};
    default: return {};
    }
}

void BearingTimeDisplay::DrawFrame(plat::DrawContext& dc, TextRoom& room)
{
    DrawHeader(dc, room);
    const FrameLayout& l = layout_;
    const int h = l.charHeight;
    // The pane's client area lies inside its edge.
    const int paneEdge = std::max(0, (l.frame.width() - plot_.ClientRect().width()) / 2);
    plot_.DrawTickTimes(dc, room, l.frame.left + paneEdge, l.frame.top - h - 1);
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    const int paneHeight = plot_.ClientRect().height();
    const std::array<std::string, 3> axis = AxisTexts();
    // The end labels stand half a character left of the pane, by its top
    // and bottom edges; the bottom one is left out where the pane is too
    // short for both.
    const int gap = std::max(l.charWidth / 2, 2);
    auto endLabel = [&](int y, const std::string& text) {
        const int x = std::max(l.frame.left - gap, dc.textExtent(text).width);
        room.Text(dc, x, std::clamp(y, 0, std::max(l.client.bottom - h, 0)), text);
    };
    const int topLabel = l.frame.top - h / 2 + 1;
    const int bottomLabel = l.frame.top + paneHeight - h / 2 + 1;
    endLabel(topLabel, axis[0]);
    endLabel(bottomLabel, axis[1]);
    if (g_DisplayParams.showColours && clickCount_ != 0)
        room.Text(dc, l.frame.right, l.frame.bottom + h / 4, PrintfText("%d clicks", clickCount_));
    // The title runs upwards, centred on the pane, between the end labels;
    // where the pane is too short for it the window's caption names the axis.
    plat::SelectedFont font(dc, plat::FontStyle{"Univers", 0, plat::FontBold, false, 900});
    const int centre = l.frame.top + l.frame.height() / 2;
    const int half = dc.textExtent(axis[2]).width / 2;
    if (centre - half >= topLabel + h && centre + half <= bottomLabel) {
        dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
        room.Text(dc, 2, centre, axis[2]);
    }
}

void BearingTimeDisplay::DrawLegend(plat::DrawContext& dc, TextRoom& room)
{
    // Below the pane only: a window too short for the pane has no legend.
    if (layout_.frame.bottom < layout_.frame.top)
        return;
    switch (g_DisplayParams.colourMode) {
    case 0:
    case 2: DrawColourLegend(dc, room); break;
    case 1: DrawTypeLegend(dc, room); break;
    default: break;
    }
}

void BearingTimeDisplay::DrawColourLegend(plat::DrawContext& dc, TextRoom& room)
{
    legendBoxesValid = true;
    const FrameLayout& l = layout_;
    const int y = l.charHeight / 4 + l.frame.bottom + 1;
    // Boxes 30 pixels wide, 35 apart, or narrower where the window is too
    // narrow for them to end before the click count; numbered where the
    // numbers fit in them.
    const int pitch = std::clamp((l.count.left - l.frame.left) / 25, 2, 35);
    const int width = pitch * 30 / 35;
    const bool numbered = dc.textExtent("24").width + 2 <= width;
    int x = l.frame.left;
    plat::SelectedPen pen(dc, plat::PenStyle{plat::colours::Black, 1, plat::PenSolid});
    dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    for (int k = 0; k < 25; ++k) {
        legendBoxes[static_cast<std::size_t>(k)] = {x, y, x + width, y + 20};
        dc.selectBrush(plot_.paletteBrushes[static_cast<std::size_t>(k)]);
        dc.rectangle(legendBoxes[static_cast<std::size_t>(k)]);
        if (numbered)
            room.Text(dc, x + width / 2, y + (20 - l.charHeight) / 2, PrintfText("%d", k));
        x += pitch;
    }
    dc.selectBrush(plot_.whiteBrush);
}

void BearingTimeDisplay::DrawTypeLegend(plat::DrawContext& dc, TextRoom& room)
{
    legendBoxesValid = true;
    const ClickIdList* list = g_ClickIdSettings ? g_ClickIdSettings->GetTypeList() : nullptr;
    if (!list) {
        legendBoxesValid = false;
        return;
    }
    const FrameLayout& l = layout_;
    const int y = l.charHeight / 4 + l.frame.bottom + 1;
    const int textY = y + (20 - l.charHeight) / 2;
    dc.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    legendBoxes.fill({});
    // Entries that would run into the click count are left out; they and
    // the ones after them have no box.
    auto box = [&](std::size_t index, int left, std::uint8_t code, const std::string& name, bool fill) {
        const plat::Rect r{left, y, left + 30, y + 20};
        const int textWidth = dc.textExtent(name).width;
        if (r.right + 1 + textWidth > l.count.left)
            return l.count.left;
        if (index < legendBoxes.size())
            legendBoxes[index] = r;
        plat::SelectedPen pen(dc, ClickTypePen(*g_ClickIdSettings, code).value_or(plot_.palettePens[0]));
        plat::SelectedBrush brush(dc, ClickTypeBrush(*g_ClickIdSettings, code).value_or(plot_.paletteBrushes[0]));
        DrawSymbol(dc, r.left + 15, r.top + 10, static_cast<int>(g_ClickIdSettings->GetSymbol(code)), 30, 20, fill);
        room.Text(dc, r.right + 1, textY, name);
        return std::max((static_cast<int>(name.size()) + 2) * l.charWidth, textWidth + l.charWidth) + r.right + 6;
    };
    int x = box(0, l.frame.left, 0, "Unknown", false);
    std::size_t index = 1;
    for (const auto& type : *list)
        x = box(index++, x, type->Code, type->Type, true);
}

void BearingTimeDisplay::DrawPicture(plat::DrawContext& dc, int width, int height)
{
    const plat::TextMetrics metrics = dc.textMetrics();
    Layout(width, height, metrics.height, metrics.aveCharWidth);
    plot_.SetClientSize(layout_.frame.width(), layout_.frame.height());
    plot_.CalcScales();
    PaintFrame(dc, true);
    dc.rectangle(layout_.frame.left - 1, layout_.frame.top - 1, layout_.frame.right + 1, layout_.frame.bottom + 1);
}
