// The report-style list view of dialog templates and its image list: rows
// of texts in columns, images and ticks that come back as set, the user's
// ticks reported by row and the program's not, columns sized to their
// texts, and a list view that is not there (or gone) doing nothing.
#include "GuiTestSupport.h"

#include "platform/gdi/ImageSurface.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/WindowGrab.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace plat;

namespace {

enum : int { IdTicked = 201, IdPlain = 202 };

const ControlTemplate kControls[] = {
    {IdTicked, ControlKind::ListView, 5, 5, 190, 70, "", CsCheckBoxes},
    {IdPlain, ControlKind::ListView, 5, 80, 190, 40, ""},
    {IDOK, ControlKind::DefaultButton, 60, 126, 40, 14, "OK"},
    {IDCANCEL, ControlKind::Button, 110, 126, 40, 14, "Cancel"},
};

const DialogTemplate kTemplate{"LISTVIEWTEST", "List View Test", 200, 146, "", 8, kControls};

constexpr std::array<const char*, 3> kHeaders{"Start", "Id", "Species"};

// Two images: a red square on white, a blue square on white; white is the mask.
std::shared_ptr<ImageList> Squares()
{
    auto images = std::make_shared<ImageList>(16, 16);
    for (ColourRef colour : {colours::Red, colours::Blue}) {
        ImageSurface picture(16, 16);
        picture.context().fillRect(Rect{4, 4, 12, 12}, BrushStyle{colour, BrushSolid});
        images->addMasked(picture, colours::White);
    }
    return images;
}

class ListViewTest : public ::testing::Test {
protected:
    Application app_{0, nullptr, "List View Test"};
};

TEST_F(ListViewTest, RowsColumnsImagesAndTicksComeBackAsSet)
{
    Dialog dialog(kTemplate);
    ListView list(dialog, IdTicked);
    ASSERT_TRUE(list.exists());
    list.setColumns(kHeaders);
    list.setSmallImages(Squares());
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnText(2), "Species");

    EXPECT_EQ(list.addItem("2011-03-01 12:00:05", 1), 0);
    EXPECT_EQ(list.addItem("2011-03-01 12:04:10", 0), 1);
    list.setItemText(0, 1, "17");
    list.setItemText(0, 2, "Sperm whale");
    list.setItemText(0, 3, "beyond the columns");   // ignored
    list.setChecked(1, true);

    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemText(0, 0), "2011-03-01 12:00:05");
    EXPECT_EQ(list.itemText(0, 2), "Sperm whale");
    EXPECT_EQ(list.itemText(0, 3), "");
    EXPECT_EQ(list.itemImage(0), 1);
    EXPECT_EQ(list.itemImage(1), 0);
    EXPECT_FALSE(list.isChecked(0));
    EXPECT_TRUE(list.isChecked(1));
    list.setChecked(1, false);
    EXPECT_FALSE(list.isChecked(1));

    list.setSelectedIndex(1);
    EXPECT_EQ(list.selectedIndex(), 1);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.columnCount(), 3) << "clearing keeps the columns";

    // Without the check-box style a row has no tick to set.
    ListView plain(dialog, IdPlain);
    plain.setColumns(kHeaders);
    plain.addItem("row");
    plain.setChecked(0, true);
    EXPECT_FALSE(plain.isChecked(0));
}

// Only the user's ticks are reported, with the row; ticks set by the
// program and other changes of a row are not.
TEST_F(ListViewTest, UserTicksAreReportedByRow)
{
    Dialog dialog(kTemplate);
    ListView list(dialog, IdTicked);
    list.setColumns(kHeaders);
    for (const char* caption : {"first", "second", "third"})
        list.addItem(caption);
    std::vector<int> ticked;
    list.onCheck([&](int row) { ticked.push_back(row); });
    list.setChecked(0, true);
    list.setItemText(1, 1, "5");
    EXPECT_EQ(ticked, std::vector<int>{});

    dialog.showModeless();
    guitest::runFor(std::chrono::milliseconds(30));
    auto* tree = guitest::widgetOf(dialog.handle())->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    // The space bar ticks the current row, as a click on its box does.
    list.setSelectedIndex(2);
    tree->setFocus();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(tree, &space);
    tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(ticked, (std::vector<int>{2, 0}));
    EXPECT_TRUE(list.isChecked(2));
    EXPECT_FALSE(list.isChecked(0));
    dialog.closeDialog(IDCANCEL);
}

TEST_F(ListViewTest, ColumnsFitTheirTextsOrTheirHeaders)
{
    Dialog dialog(kTemplate);
    ListView list(dialog, IdTicked);
    list.setColumns(kHeaders);
    list.setSmallImages(Squares());
    const std::string longest = "2011-03-01 12:00:05 and a long tail";
    list.addItem("short", 0);
    list.addItem(longest, 1);
    list.setItemText(0, 2, "A species name much wider than its header");
    list.fitColumnToContents(0);
    list.fitColumnToHeader(2);

    auto* tree = guitest::widgetOf(dialog.handle())->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    const QFontMetrics metrics(tree->font());
    // The caption, its image and its check box all fit.
    EXPECT_GE(list.columnWidth(0), metrics.horizontalAdvance(QString::fromStdString(longest)) + 16 + 10);
    const int header = metrics.horizontalAdvance("Species");
    EXPECT_GE(list.columnWidth(2), header);
    EXPECT_LT(list.columnWidth(2), metrics.horizontalAdvance("A species name much wider than its header"));
}

// A list view that is not among the controls, or whose window went with
// its owner, counts as absent: every call does nothing.
TEST_F(ListViewTest, AbsentListViewDoesNothing)
{
    auto dialog = std::make_unique<Dialog>(kTemplate);
    ListView missing(*dialog, 999);
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.addItem("row"), -1);
    missing.setChecked(0, true);
    EXPECT_EQ(missing.count(), 0);
    EXPECT_EQ(missing.itemText(0, 0), "");

    ListView list(*dialog, IdTicked);
    list.setColumns(kHeaders);
    list.addItem("row");
    delete guitest::widgetOf(dialog->handle())->findChild<QTreeWidget*>();
    EXPECT_FALSE(list.exists());
    EXPECT_EQ(list.count(), 0);
    list.setItemText(0, 0, "gone");
    list.onCheck([](int) {});
}

// The mask colour becomes transparent; the other pixels keep their colour;
// a picture smaller than the list's images is padded with white, which the
// mask then clears.
TEST_F(ListViewTest, ImageListMasksItsPictures)
{
    const auto images = Squares();
    EXPECT_EQ(images->count(), 2);
    EXPECT_EQ(images->pixel(0, 8, 8), colours::Red);
    EXPECT_EQ(images->pixel(1, 8, 8), colours::Blue);
    EXPECT_EQ(images->pixel(0, 1, 1), std::nullopt);
    EXPECT_EQ(images->pixel(2, 8, 8), std::nullopt);
    EXPECT_EQ(images->pixel(0, 16, 8), std::nullopt);

    ImageSurface small(8, 8);
    small.context().fillRect(Rect{0, 0, 8, 8}, BrushStyle{colours::Green, BrushSolid});
    EXPECT_EQ(images->addMasked(small, colours::White), 2);
    EXPECT_EQ(images->pixel(2, 7, 7), colours::Green);
    EXPECT_EQ(images->pixel(2, 12, 12), std::nullopt);
}

TEST_F(ListViewTest, PictureOfTickedRowsWithImages)
{
    Dialog dialog(kTemplate);
    ListView list(dialog, IdTicked);
    list.setColumns(kHeaders);
    list.setSmallImages(Squares());
    const struct {
        const char* start;
        const char* id;
        const char* species;
        int image;
        bool ticked;
    } rows[] = {
        {"2011-03-01 12:00:05", "1", "Sperm whale", 0, true},
        {"2011-03-01 12:04:10", "2", "Harbour porpoise", 1, false},
        {"2011-03-01 12:09:55", "12", "Common dolphin", 0, true},
    };
    for (const auto& row : rows) {
        const int index = list.addItem(row.start, row.image);
        list.setItemText(index, 1, row.id);
        list.setItemText(index, 2, row.species);
        list.setChecked(index, row.ticked);
    }
    for (int column = 0; column < 3; ++column)
        list.fitColumnToContents(column);
    dialog.showModeless();
    guitest::runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(grabWindowToPng(dialog.handle(), std::string(VELMORA_BUILD_DIR) + "/platform_gui_list_view.png"));
    dialog.closeDialog(IDCANCEL);
}

} // namespace
