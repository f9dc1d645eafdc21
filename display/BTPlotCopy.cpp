// The plot pane's own copy (command 1600): the plot on a white ground as a
// picture described "VelmoraClickDisplay" on the clipboard.
#include "display/BTPlot.h"

#include "display/BearingCopy.h"
#include "platform/gdi/Clipboard.h"
#include "platform/gdi/DrawContext.h"
#include "platform/ui/PaintWindow.h"

bool BTPlot::CopyToClipboard()
{
    const plat::Rect client = client_;
    const plat::Size bounds = PictureBounds(client, plat::screenMetrics(pane_ ? pane_->handle() : 0));
    const plat::PictureInfo info{"VelmoraClickDisplay", bounds.width / 100.0, bounds.height / 100.0};
    return plat::copyToClipboard(client.width(), client.height(), [this, client](plat::DrawContext& dc) {
        dc.rectangle(client);
        Paint(dc, client);
    }, info);
}
