// What a window's paint puts on the screen, measured as the screen measures
// it: a recording context whose texts take the widths and heights of the
// fonts the windows draw in, keeping each text as the box it fills and each
// polyline (a trace) drawn. For tests that no text runs into another, over
// a trace or out of its window at any size.
#pragma once
#include "tests/display/DrawnTexts.h"

#include "platform/gdi/private/PainterContext.h"

#include <QFontMetrics>
#include <QString>

#include <span>
#include <vector>

namespace disptest {

class ScreenTexts : public plat::RecordingContext {
public:
    std::vector<DrawnText> texts;
    std::vector<std::vector<plat::Point>> traces;

    plat::Size textExtent(const std::string& text) override
    {
        const QFontMetrics fm(plat::toQFont(font()));
        return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
    }
    plat::TextMetrics textMetrics() override
    {
        const QFontMetrics fm(plat::toQFont(font()));
        return {fm.height(), fm.ascent(), fm.descent(), fm.averageCharWidth()};
    }

protected:
    // The box as the painter fills it, but for the blanks at its ends
    // (they show nothing): along the text from its reference point by the
    // alignment, turned upwards with an escapement of 900.
    void doTextOut(int x, int y, const std::string& text) override
    {
        plat::RecordingContext::doTextOut(x, y, text);
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos)
            return;
        const std::size_t last = text.find_last_not_of(' ') + 1;
        const plat::TextMetrics m = textMetrics();
        const int width = textExtent(text).width;
        const plat::TextAlign a = textAlign();
        const int cell = a.h == plat::TextHAlign::Left ? 0 : a.h == plat::TextHAlign::Centre ? -width / 2 : -width;
        const int from = cell + textExtent(text.substr(0, first)).width;
        const int to = cell + textExtent(text.substr(0, last)).width;
        const int across = a.v == plat::TextVAlign::Top ? 0 : a.v == plat::TextVAlign::Baseline ? -m.ascent : -m.height;
        DrawnText t;
        t.text = text;
        t.rotated = font().escapement == 900;
        if (t.rotated)
            t = {text, x + across, x + across + m.height, y - to, y - from, true};
        else
            t = {text, x + from, x + to, y + across, y + across + m.height, false};
        texts.push_back(t);
    }
    void doPolyline(std::span<const plat::Point> points) override
    {
        plat::RecordingContext::doPolyline(points);
        traces.emplace_back(points.begin(), points.end());
    }
};

// Whether the line through the points passes through the text's box.
inline bool Crosses(const std::vector<plat::Point>& line, const DrawnText& t)
{
    const auto inside = [&](double x, double y) { return x >= t.left && x < t.right && y >= t.top && y < t.bottom; };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const plat::Point a = line[i], b = i + 1 < line.size() ? line[i + 1] : line[i];
        // Walked a pixel at a time: enough for lines of a window's size.
        const int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
        for (int s = 0; s <= steps; ++s)
            if (inside(a.x + (b.x - a.x) * double(s) / steps, a.y + (b.y - a.y) * double(s) / steps))
                return true;
    }
    return false;
}

} // namespace disptest
