// A paint window placed inside a dialog (or any window) by its handle: it is
// a child of that window, sits where a template control says, is shown with
// the dialog and is part of what a grab of the dialog shows.
#include "GuiTestSupport.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowGrab.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace plat;

namespace {

enum : int { IdPlace = 201, IdLabel = 202 };

const ControlTemplate kControls[] = {
    {IdLabel, ControlKind::Static, 7, 7, 60, 8, "Plot below"},
    {IdPlace, ControlKind::Static, 7, 20, 120, 60, ""},
    {IDOK, ControlKind::DefaultButton, 40, 90, 40, 14, "OK"},
};

const DialogTemplate kTemplate{"PLOTDIALOG", "Plot Dialog", 140, 110, "", 8, kControls};

// Fills itself with one colour.
class Plot : public PaintWindow {
public:
    using PaintWindow::PaintWindow;
    void paint(DrawContext& dc, const Rect&) override
    {
        SelectedBrush brush(dc, BrushStyle{rgb(255, 0, 0)});
        SelectedPen pen(dc, PenStyle{rgb(255, 0, 0), 1, PenSolid});
        dc.rectangle(clientRect());
    }
};

QRgb pixelAt(const QImage& image, const Rect& r)
{
    return image.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TEST(PaintInDialog, PlotTakesThePlaceOfATemplateControlAndShowsInTheGrab)
{
    Dialog dialog(kTemplate);
    EXPECT_TRUE(dialog.controlRect(999).isEmpty());
    const Rect place = dialog.controlRect(IdPlace);
    ASSERT_FALSE(place.isEmpty());
    dialog.show(IdPlace, false);
    const Size client = dialog.clientSize();
    EXPECT_GE(client.width, place.right);
    EXPECT_GE(client.height, place.bottom);

    Plot plot(dialog.handle(), place, "plot");
    QWidget* plotWidget = guitest::widgetOf(plot.handle());
    ASSERT_NE(plotWidget, nullptr);
    EXPECT_EQ(plotWidget->parentWidget(), guitest::widgetOf(dialog.handle()));
    EXPECT_EQ(plotWidget->geometry(), QRect(place.left, place.top, place.width(), place.height()));

    const Rect moved{place.left, place.top + 4, place.right, place.bottom + 4};
    dialog.moveControl(IdLabel, {0, 0, 30, 10});
    EXPECT_EQ(dialog.controlRect(IdLabel).right, 30);

    dialog.showModeless();
    plot.setGeometry(moved.left, moved.top, moved.width(), moved.height());
    guitest::runFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(plot.isVisible());
    const QImage image = guitest::widgetOf(dialog.handle())->grab().toImage();
    EXPECT_EQ(QColor(pixelAt(image, moved)), QColor(255, 0, 0));
    EXPECT_NE(QColor(image.pixel(client.width - 2, 2)), QColor(255, 0, 0));   // the plot stays in its place
    EXPECT_TRUE(grabWindowToPng(dialog.handle(), std::string(VELMORA_BUILD_DIR) + "/platform_gui_plot_dialog.png"));
    dialog.closeDialog(IDCANCEL);
}

TEST(PaintInDialog, PlotInsideAPlainWindowAndGoneWithItsParent)
{
    auto parent = std::make_unique<Window>(nullptr, "host");
    parent->resize(200, 150);
    Plot plot(parent->handle(), {10, 10, 110, 60});
    EXPECT_EQ(guitest::widgetOf(plot.handle())->parentWidget(), guitest::widgetOf(parent->handle()));
    parent->show();
    guitest::runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(plot.isVisible());
    EXPECT_EQ(QColor(guitest::widgetOf(parent->handle())->grab().toImage().pixel(60, 35)), QColor(255, 0, 0));
    parent.reset();   // the toolkit deletes the child; the plot outlives it safely
}

} // namespace
