// The copy of the whole display (frame, texts, legend and plot) to the
// clipboard as a picture described "VelmoraClickDisplay".
#include "display/BearingCopy.h"

#include "display/BearingTimeDisplay.h"
#include "display/NightDay.h"
#include "display/SafeNumbers.h"

namespace {

// Hundredths of a millimetre per pixel along one axis.
double HundredthsPerPixel(double millimetres, int pixels)
{
    return pixels > 0 && millimetres > 0.0 ? millimetres * 100.0 / pixels : 0.0;
}

} // namespace

plat::Size PictureBounds(const plat::Rect& client, const plat::ScreenMetrics& screen)
{
    const double fx = HundredthsPerPixel(screen.widthMm, screen.widthPixels);
    const double fy = HundredthsPerPixel(screen.heightMm, screen.heightPixels);
    return {SaturateInt(client.right * fx), SaturateInt(client.bottom * fy)};
}

bool CopyPicture(plat::WindowHandle window, const plat::Rect& client, const std::string& description,
                 const plat::DrawFunction& draw)
{
    const plat::Size bounds = PictureBounds(client, plat::screenMetrics(window));
    const plat::PictureInfo info{description, bounds.width / 100.0, bounds.height / 100.0};
    return plat::copyToClipboard(client.width(), client.height(), draw, info);
}

bool BearingTimeDisplay::CopyToClipboard()
{
    const plat::Rect client = layout_.client;
    // The picture lays the frame out in its own fonts; the window keeps its layout.
    const FrameLayout shown = layout_;
    const bool copied = CopyPicture(Handle(), client, "VelmoraClickDisplay", [this, client](plat::DrawContext& dc) {
        dc.rectangle(client);
        PaintFrame(dc, true);
        const plat::Rect frame = layout_.frame;
        dc.rectangle(frame.left - 1, frame.top - 1, frame.right + 1, frame.bottom + 1);
        const plat::DrawArea plot(dc, frame);
        dc.setTextColour(NightDayHighlight());
        plot_.DrawPlot(dc, plot_.ClientRect(), true);
    });
    layout_ = shown;
    return copied;
}
