// The plot pane's own copy (command 1600): the plot on a white ground as a
// picture described "VelmoraClickDisplay" on the clipboard.
#include "display/BTPlot.h"

#include "display/BearingCopy.h"
#include "platform/gdi/DrawContext.h"
#include "platform/ui/PaintWindow.h"

bool BTPlot::CopyToClipboard()
{
    const plat::Rect client = client_;
    const plat::WindowHandle pane = pane_ ? pane_->handle() : 0;
    return CopyPicture(pane, client, "VelmoraClickDisplay", [this, client](plat::DrawContext& dc) {
        dc.rectangle(client);
        Paint(dc, client);
    });
}
