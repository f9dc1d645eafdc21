// The frame around the plot pane: layout, header texts, axis end labels,
// the rotated axis title, the click count and the legend below the pane.
#include "display/BearingTimeDisplay.h"

#include "acquisition/DetectionCommand.h"
#include "display/NightDay.h"
#include "display/PlotSymbols.h"
#include "display/SafeNumbers.h"
#include "identification/ClickIdSet.h"
#include "identification/ClickIdSettings.h"
#include "model/Level.h"
#include "model/NoiseThing.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "platform/gdi/DrawContext.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kModeDetecting = 2;

std::string Format(const char* format, auto... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

} // namespace

void BearingTimeDisplay::Layout(int width, int height, int h, int w)
{
    FrameLayout& l = layout_;
    l.charHeight = h;
    l.charWidth = w;
    l.client = {0, 0, width, height};
    l.frame.top = (3 * h) / 2;
    l.frame.bottom = height - h / 2 - (g_DisplayParams.showColours ? 20 : 0);
    l.frame.left = 4 * w;
    l.frame.right = width - 2 * w;
    l.header = {0, 0, width, l.frame.top};
    l.count = {l.frame.right - 15 * w, l.frame.bottom, width, height};
}

void BearingTimeDisplay::Paint(plat::DrawContext& dc)
{
    if (g_FastStore.load() != 0) {
        dc.textOut(layout_.frame.left, 3,
                   "Buffer Overflowing: Clicks are saved and processing will be completed offline");
        return;
    }
    PaintFrame(dc, false);
    if (plot_.windowStart != lastPaintStart_) {
        lastPaintStart_ = plot_.windowStart;
        ShowPositionAtStart();
    }
}

void BearingTimeDisplay::PaintFrame(plat::DrawContext& dc, bool forMetafile)
{
    const plat::TextMetrics metrics = dc.textMetrics();
    Layout(layout_.client.width(), layout_.client.height(), metrics.height, metrics.aveCharWidth);
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    legendBoxesValid = false;
    const plat::BrushStyle brush = dc.brush();
    if (g_DisplayParams.showColours)
        DrawLegend(dc);
    DrawFrame(dc, forMetafile);
    dc.selectBrush(brush);
}

std::string BearingTimeDisplay::HeaderText() const
{
    const double rate = DisplaySampleRate();
    const double t = rate > 0.0 ? plot_.windowStart / rate : 0.0;
    const long whole = static_cast<long>(t);
    const long h = whole / 3600;
    const long m = whole / 60 - 60 * h;
    const double s = t - 60.0 * m - 3600.0 * h;
    const plat::SystemTime utc = AddSeconds(g_SectionTime.start, t);
    const int tenths = utc.milliseconds / 100;
    const std::string date = FormatDateTime(utc);
    switch (g_DisplayParams.timeShown) {
    case 0: return Format("UTC - %s.%d", date.c_str(), tenths);
    case 1: return Format("Section - %2.2ld:%2.2ld:%6.3f s", h, m, s);
    case 2: return Format("UTC - %s.%d  Section - %2.2ld:%2.2ld:%6.3f s   ", date.c_str(), tenths, h, m, s);
    default: return {};
    }
}

void BearingTimeDisplay::DrawHeader(plat::DrawContext& dc)
{
    dc.setTextAlign({plat::TextHAlign::Left, plat::TextVAlign::Top});
    dc.textOut(layout_.frame.left + 2, layout_.charHeight / 4, HeaderText());
}

std::array<std::string, 3> BearingTimeDisplay::AxisTexts() const
{
    const float maxIci = g_DisplayParams.maxIci;
    const bool milliseconds = maxIci <= 0.01f;
    switch (g_DisplayParams.verticalAxis) {
    case 0: return {Format("%d", plot_.bearingMin), Format("%d", plot_.bearingMax), "Bearing"};
    case 1:
        return {Format("%.1f", milliseconds ? maxIci * 1000.0 : static_cast<double>(maxIci)), "0.0",
                Format("Inter click interval %s", milliseconds ? "ms" : "(s)")};
    case 2:
        return {Format("%d", static_cast<int>(g_DisplayParams.maxAmplitude)),
                Format("%d", static_cast<int>(g_DisplayParams.minAmplitude)),
                g_DisplayParams.filteredAmplitudes ? "rms Amplitude (dB)" : "Peak Amplitude (dB)"};
    default: return {};
    }
}

void BearingTimeDisplay::DrawFrame(plat::DrawContext& dc, bool)
{
    DrawHeader(dc);
    const FrameLayout& l = layout_;
    const int h = l.charHeight;
    dc.setTextAlign({plat::TextHAlign::Right, plat::TextVAlign::Top});
    dc.textOut(l.frame.right, h / 4, Format("duration: %5.1f s", static_cast<double>(plot_.windowLength)));
    if (plat::applicationMode() != kModeDetecting) {
        double sum = 0.001;
        int n = 0;
        for (const NoiseThing* noise = NoiseThing::First(); noise; noise = noise->Next()) {
            sum += noise->Level();
            ++n;
        }
        if (n > 0) {
            const float db = AmplitudeToDb(static_cast<float>(sum / n), g_InputDeviceParams.BitsPerSample(),
                                           g_TriggerParams.adcRangeVolts, g_TriggerParams.sensitivityDb);
            dc.textOut(l.frame.right - 20 * l.charWidth, h / 4, Format("Ave' Noise %3.3g dB", static_cast<double>(db)));
        }
    }
    const int paneHeight = plot_.ClientRect().height();
    const std::array<std::string, 3> axis = AxisTexts();
    dc.textOut(l.frame.left - 1, l.frame.top - h / 2 + 1, axis[0]);
    dc.textOut(l.frame.left - 1, l.frame.top + paneHeight - h / 2 + 1, axis[1]);
    if (g_DisplayParams.showColours && clickCount_ != 0)
        dc.textOut(l.frame.right, l.frame.bottom + h / 4, Format("%d clicks", clickCount_));
    plat::SelectedFont font(dc, plat::FontStyle{"Univers", 0, plat::FontBold, false, 900});
    dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    dc.textOut(2, l.frame.top + l.frame.height() / 2, axis[2]);
}

void BearingTimeDisplay::DrawLegend(plat::DrawContext& dc)
{
    switch (g_DisplayParams.colourMode) {
    case 0:
    case 2: DrawColourLegend(dc); break;
    case 1: DrawTypeLegend(dc); break;
    default: break;
    }
}

void BearingTimeDisplay::DrawColourLegend(plat::DrawContext& dc)
{
    legendBoxesValid = true;
    const FrameLayout& l = layout_;
    const int y = l.charHeight / 4 + l.frame.bottom + 1;
    int x = l.frame.left;
    plat::SelectedPen pen(dc, plat::PenStyle{plat::colours::Black, 1, plat::PenSolid});
    dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    for (int k = 0; k < 25; ++k) {
        legendBoxes[static_cast<std::size_t>(k)] = {x, y, x + 30, y + 20};
        dc.selectBrush(plot_.paletteBrushes[static_cast<std::size_t>(k)]);
        dc.rectangle(legendBoxes[static_cast<std::size_t>(k)]);
        dc.textOut(x + 15, y + (20 - l.charHeight) / 2, Format("%d", k));
        x += 35;
    }
    dc.selectBrush(plot_.whiteBrush);
}

void BearingTimeDisplay::DrawTypeLegend(plat::DrawContext& dc)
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
    auto box = [&](std::size_t index, int left, std::uint8_t code, const std::string& name, bool fill) {
        const plat::Rect r{left, y, left + 30, y + 20};
        if (index < legendBoxes.size())
            legendBoxes[index] = r;
        plat::SelectedPen pen(dc, g_ClickIdSettings->GetPen(code).value_or(plot_.palettePens[0]));
        plat::SelectedBrush brush(dc, g_ClickIdSettings->GetBrush(code).value_or(plot_.paletteBrushes[0]));
        DrawSymbol(dc, r.left + 15, r.top + 10, static_cast<int>(g_ClickIdSettings->GetSymbol(code)), 30, 20, fill);
        dc.textOut(r.right + 1, textY, name);
        return (static_cast<int>(name.size()) + 2) * l.charWidth + r.right + 6;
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
