// Text gadgets of status bars and tool bars show their whole texts in the
// bar's own font; tool-bar buttons show the pictures given as SVG text, or
// their whole names where there is none or it is no picture; the program's
// icon reaches the frame and its children.
#include "GuiTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/private/StatusBarImpl.h"
#include "platform/ui/private/ToolBarImpl.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

constexpr char kRedSquare[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
<rect x="0" y="0" width="16" height="16" fill="#ff0000"/></svg>)";
constexpr char kBlueDisc[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
<circle cx="32" cy="32" r="30" fill="#0000ff"/></svg>)";

enum : std::uint32_t { CmPictured = 201, CmNamed = 202, CmBroken = 203, GadgetDevice = 5518, GadgetCount = 5519 };

const ToolBarEntry kTools[] = {
    {ToolBarEntry::Button, CmPictured, 0, "Pictured", kRedSquare},
    {ToolBarEntry::Button, CmNamed, 0, "A rather long name"},
    {ToolBarEntry::Button, CmBroken, 0, "Broken", "<svg this is no picture"},
    {ToolBarEntry::TextGadget, GadgetDevice, 16},
    {ToolBarEntry::TextGadget, GadgetCount, 3},
};

// The room a recessed label leaves its text: its frame and, as the toolkit
// draws it, an indent of half an 'x'.
int TextRoom(const QLabel& label)
{
    const int indent = label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return label.contentsRect().width() - 2 * label.margin() - indent;
}

bool ShowsWhole(const QLabel& label)
{
    return TextRoom(label) >= label.fontMetrics().horizontalAdvance(label.text());
}

QColor CentreOf(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

class BarsTest : public ::testing::Test {
protected:
    BarsTest() : app_(0, nullptr, "Bars Test")
    {
        auto frame = std::make_unique<Frame>("Bars Test", std::make_unique<MdiClient>());
        frame_ = frame.get();
        app_.setMainWindow(std::move(frame));
        frame_->show(ShowCommand::Normal);
        guitest::widgetOf(frame_->handle())->resize(1200, 400);
    }

    TextGadget& gadget(StatusBar& bar, std::uint32_t id) { return *bar.impl().gadgets.labels.at(id); }

    QToolButton* button(std::uint32_t id)
    {
        for (QToolButton* b : guitest::widgetOf(frame_->handle())->findChildren<QToolButton*>())
            if (b->defaultAction() && b->defaultAction()->data().value<quint32>() == id)
                return b;
        return nullptr;
    }

    Application app_;
    Frame* frame_ = nullptr;
};

// Widths in characters as the bars ask for them are often too narrow for
// the texts; each gadget grows to its widest text and never shrinks.
TEST_F(BarsTest, StatusGadgetsShowTheirWholeTexts)
{
    StatusBar& bar = frame_->addDockedStatusBar("Detection");
    struct Case {
        std::uint32_t id;
        int characters;
        std::string sample;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {1, 5, "", {"Buffer 5 %", "Buffer 100 %", "Buffer 7 %"}},
        {4, 9, "Trigger rate 9999 Hz", {}},
        {2, 11, "File Size 1023 KB", {"File Size 1023.0 MB", "File Size 3 KB"}},
        {3, 8, "", {"Noise -90.3 dB"}},
        {5, 10, "ADC Stopping", {"Driver error: no such device (hw:7,0)"}},
    };
    for (const Case& c : cases)
        bar.addTextGadget(c.id, c.characters, c.sample);
    guitest::runFor(std::chrono::milliseconds(50));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TextGadget& label = gadget(bar, c.id);
        EXPECT_GE(TextRoom(label), label.fontMetrics().horizontalAdvance(QString::fromStdString(c.sample)));
        EXPECT_GE(TextRoom(label), c.characters * label.fontMetrics().averageCharWidth());
        int widest = 0;
        for (const std::string& text : c.texts) {
            ASSERT_TRUE(bar.setText(c.id, text));
            guitest::runFor(std::chrono::milliseconds(20));
            EXPECT_TRUE(ShowsWhole(label)) << text;
            EXPECT_GE(label.width(), widest) << text << " made it narrower";
            widest = label.width();
        }
    }
    EXPECT_FALSE(bar.setText(99, "no such gadget"));
}

// The tool bar's gadgets measure in the bar's font, however large.
TEST_F(BarsTest, ToolBarGadgetsMeasureInTheBarsFont)
{
    ToolBar& tools = frame_->addToolBar("Tools", kTools, 20);
    const std::string device = "HDA Intel PCH: ALC3246 Analog (hw:0,0) -  44.1 kHz  (External)";
    frame_->setGadgetText(GadgetDevice, device);
    frame_->setGadgetText(GadgetCount, "12/345");
    guitest::widgetOf(frame_->handle())->resize(2400, 400);   // room for the whole bar
    guitest::runFor(std::chrono::milliseconds(50));
    for (std::uint32_t id : {GadgetDevice, GadgetCount}) {
        TextGadget& label = *tools.impl().gadgets.labels.at(id);
        EXPECT_EQ(label.font().pointSize(), 20);
        EXPECT_TRUE(label.isVisible()) << id;
        EXPECT_TRUE(ShowsWhole(label)) << label.text().toStdString();
    }
    EXPECT_EQ(tools.text(GadgetDevice), device);
}

TEST_F(BarsTest, ButtonsShowTheirPicturesOrTheirWholeNames)
{
    frame_->addToolBar("Tools", kTools, 10);
    guitest::runFor(std::chrono::milliseconds(50));
    QToolButton* pictured = button(CmPictured);
    ASSERT_TRUE(pictured);
    EXPECT_EQ(pictured->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(CentreOf(pictured->icon()), QColor(255, 0, 0));
    EXPECT_EQ(pictured->toolTip(), "Pictured");
    EXPECT_GE(pictured->iconSize().width(), 16);

    for (std::uint32_t id : {CmNamed, CmBroken}) {
        QToolButton* named = button(id);
        ASSERT_TRUE(named) << id;
        EXPECT_EQ(named->toolButtonStyle(), Qt::ToolButtonTextOnly) << id;
        EXPECT_GT(named->width(), named->fontMetrics().horizontalAdvance(named->text())) << id;
    }
}

TEST_F(BarsTest, TheProgramsIconReachesTheFrameAndItsChildren)
{
    MdiChild& child = frame_->client().createChild<MdiChild>("Child");
    app_.setIcon(kBlueDisc);
    guitest::runFor(std::chrono::milliseconds(20));
    EXPECT_EQ(CentreOf(QApplication::windowIcon()), QColor(0, 0, 255));
    const qint64 icon = QApplication::windowIcon().cacheKey();
    EXPECT_EQ(guitest::widgetOf(frame_->handle())->windowIcon().cacheKey(), icon);
    EXPECT_EQ(guitest::widgetOf(child.handle())->windowIcon().cacheKey(), icon);
    app_.setIcon("");   // no picture: the toolkit's own again, nothing breaks
    EXPECT_TRUE(QApplication::windowIcon().isNull());
}

} // namespace
