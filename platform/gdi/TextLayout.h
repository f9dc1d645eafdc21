// How text is placed at its reference point and what lies behind it.
// Text is placed by the top of its cell unless told otherwise. Any thread.
#pragma once

namespace plat {

enum class TextHAlign { Left, Centre, Right };
enum class TextVAlign { Top, Baseline, Bottom };

struct TextAlign {
    TextHAlign h = TextHAlign::Left;
    TextVAlign v = TextVAlign::Top;
    bool operator==(const TextAlign&) const = default;
};

// Opaque fills the text cell with the background colour first.
enum class BackgroundMode { Opaque, Transparent };

// How a polygon or path decides what is inside.
enum class FillRule { Winding, Alternate };

struct TextMetrics {
    int height = 0;        // ascent + descent
    int ascent = 0;
    int descent = 0;
    int aveCharWidth = 0;
    bool operator==(const TextMetrics&) const = default;
};

} // namespace plat
