// The texts a recording context drew, each as the box it fills, for tests
// that no text runs into another or out of its window.
#pragma once
#include "platform/gdi/RecordingContext.h"

#include <string>
#include <vector>

namespace disptest {

// A text as the box it fills; rotated: drawn running upwards, its box then
// as long as the text is wide, its top to the left.
struct DrawnText {
    std::string text;
    int left = 0, right = 0, top = 0, bottom = 0;
    bool rotated = false;
};

inline std::vector<DrawnText> TextsDrawn(const plat::RecordingContext& dc)
{
    constexpr int W = plat::RecordingContext::charWidth;
    constexpr int H = plat::RecordingContext::lineHeight;
    std::vector<DrawnText> texts;
    std::string align = "left";
    bool rotated = false;
    for (const std::string& call : dc.calls()) {
        if (call.starts_with("SetTextAlign("))
            align = call.substr(13, call.find(',') - 13);
        else if (call.starts_with("SelectFont("))
            rotated = call.ends_with(",900)");
        if (!call.starts_with("TextOut("))
            continue;
        const int x = std::stoi(call.substr(8));
        const std::size_t comma = call.find(',');
        const int y = std::stoi(call.substr(comma + 1));
        DrawnText t;
        t.text = call.substr(call.find('"') + 1, call.rfind('"') - call.find('"') - 1);
        t.rotated = rotated;
        const int length = static_cast<int>(t.text.size()) * W;
        const int start = align == "left" ? 0 : align == "centre" ? -length / 2 : -length;
        if (rotated) {
            // The text's start is at its foot: a left-aligned text runs up
            // from its reference point, a right-aligned one ends there.
            t = {t.text, x, x + H, y - start - length, y - start, true};
        } else {
            t.left = x + start;
            t.right = t.left + length;
            t.top = y;
            t.bottom = y + H;
        }
        texts.push_back(t);
    }
    return texts;
}

inline bool Overlap(const DrawnText& a, const DrawnText& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace disptest
