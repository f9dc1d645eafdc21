// What the layer grew for the displays: pictures on the clipboard that say
// what they are and how large they are on paper, the toolkit's colour
// dialog behind the colour seam, and a mouse capture that a window keeps
// between clicks.
#include "GuiTestSupport.h"

#include "platform/gdi/Clipboard.h"
#include "platform/ui/GuiUiServices.h"
#include "platform/ui/PaintWindow.h"

#include "tests/support/ModalDialogAnswer.h"

#include <QColorDialog>

#include <gtest/gtest.h>

#include <memory>

using namespace plat;

namespace {

const DrawFunction kBox = [](DrawContext& dc) { dc.rectangle(10, 10, 90, 40); };

} // namespace

TEST(PictureInfo, SvgCarriesItsDescriptionAndPaperSize)
{
    // Pixels twice as wide as high: 100 x 50 pixels on 80 x 20 mm.
    const std::string svg = drawingToSvg(100, 50, kBox, {"VelmoraClickDisplay", 80.0, 20.0});
    EXPECT_NE(svg.find("<desc>VelmoraClickDisplay</desc>"), std::string::npos);
    EXPECT_NE(svg.find("width=\"80.00mm\""), std::string::npos) << svg.substr(0, 300);
    EXPECT_NE(svg.find("height=\"20.00mm\""), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 100 50\""), std::string::npos);
    // The drawing is stretched to the paper, not letter-boxed in it.
    EXPECT_NE(svg.find("preserveAspectRatio=\"none\""), std::string::npos);

    // Without a paper size the picture keeps its pixels' proportions.
    EXPECT_EQ(drawingToSvg(100, 50, kBox).find("preserveAspectRatio"), std::string::npos);

    ASSERT_TRUE(copyToClipboard(100, 50, kBox, {"VelmoraClickDisplay", 80.0, 20.0}));
    EXPECT_EQ(clipboardSvg(), svg);
}

TEST(ColourDialog, OpensOnTheRequestAndGivesTheChoiceAndTheCustomColours)
{
    GuiUiServices services;
    ColourRequest request;
    request.initial = 0x00204080;   // 0x00BBGGRR
    for (std::size_t j = 0; j < request.custom.size(); ++j)
        request.custom[j] = static_cast<std::uint32_t>(j * 0x000A0A0A);

    struct Seen {
        QColor current;
        QColor custom5;
    } seen;
    bool accept = true;
    const ModalDialogAnswer<QColorDialog> answer([&](QColorDialog& dialog) {
        seen = {dialog.currentColor(), QColorDialog::customColor(5)};
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        dialog.setCurrentColor(QColor(0x11, 0x22, 0x33));
        if (accept)
            dialog.accept();
        else
            dialog.reject();
    });
    EXPECT_EQ(services.colourDialog(0, request), std::optional<std::uint32_t>(0x00332211));
    EXPECT_EQ(seen.current, QColor(0x80, 0x40, 0x20));
    EXPECT_EQ(seen.custom5, QColor(50, 50, 50));
    EXPECT_EQ(request.custom[0], 0x00030201u);

    accept = false;
    EXPECT_EQ(services.colourDialog(0, request), std::nullopt);
}

TEST(MouseCapture, HeldUntilReleasedOrTheWindowGoes)
{
    auto window = std::make_unique<PaintWindow>();
    window->resize(120, 80);
    window->show();
    ASSERT_TRUE(guitest::runUntil([&] { return window->isVisible(); }));
    QWidget* viewport = guitest::widgetOf(window->handle())->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_NE(viewport, nullptr);

    window->captureMouse();
    EXPECT_TRUE(window->hasMouseCapture());
    EXPECT_EQ(QWidget::mouseGrabber(), viewport);
    window->releaseMouse();
    EXPECT_FALSE(window->hasMouseCapture());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    window->captureMouse();
    window.reset();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
