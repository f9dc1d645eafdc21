// The report-style list view of dialog templates and its image list: rows
// of texts in columns, images and ticks that come back as set, the user's
// ticks reported by row and the program's not, columns sized to their
// texts, rows sorted by caption with their data, a row centred, the user's
// clicks (left, double, right) reported by row, and a list view that is not
// there (or gone) doing nothing.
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
#include <QMouseEvent>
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
    {IdPlain, ControlKind::ListView, 5, 80, 190, 40, "", CsGridLines | CsShowSelAlways},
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

void AddThreeRows(ListView& list)
{
    list.setColumns(kHeaders);
    for (const char* caption : {"first", "second", "third"})
        list.addItem(caption);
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
    AddThreeRows(list);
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

// Sorting reorders the rows by caption; each row's data, image and texts go
// with it, and a removed row takes only its own.
TEST_F(ListViewTest, RowsSortByCaptionAndKeepTheirData)
{
    Dialog dialog(kTemplate);
    ListView list(dialog, IdPlain);
    list.setColumns(kHeaders);
    const struct {
        const char* caption;
        int image;
        std::intptr_t data;
    } rows[] = {{"2011-03-01 12:09:55", 0, 12}, {"2011-03-01 12:00:05", 1, 1}, {"2011-02-28 23:59:59", 1, 40}};
    for (const auto& row : rows) {
        const int index = list.addItem(row.caption, row.image);
        list.setItemData(index, row.data);
        list.setItemText(index, 1, std::to_string(row.data));
    }
    list.sortByCaption();
    const std::intptr_t sorted[] = {40, 1, 12};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list.itemData(row), sorted[row]);
        EXPECT_EQ(list.itemText(row, 1), std::to_string(sorted[row]));
    }
    EXPECT_EQ(list.itemImage(2), 0);
    EXPECT_EQ(list.findItemData(12), 2);
    EXPECT_EQ(list.findItemData(99), -1);

    list.setItemImage(2, 1);
    EXPECT_EQ(list.itemImage(2), 1);
    list.setSelectedIndex(1);
    list.removeItem(1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.findItemData(1), -1);
    EXPECT_EQ(list.findItemData(12), 1);
    list.removeItem(5);
    EXPECT_EQ(list.count(), 2);
    list.setSelectedIndex(-1);
    EXPECT_EQ(list.selectedIndex(), -1);
}

// A row far down the list is scrolled into the middle of the client area;
// rows near the top stay where they are, as the list cannot scroll above.
TEST_F(ListViewTest, CentredRowStandsInTheMiddle)
{
    Dialog dialog(kTemplate);
    ListView list(dialog, IdTicked);
    list.setColumns(kHeaders);
    for (int row = 0; row < 60; ++row)
        list.addItem("row " + std::to_string(row));
    dialog.showModeless();
    guitest::runFor(std::chrono::milliseconds(30));
    list.centreItem(30);
    guitest::runFor(std::chrono::milliseconds(30));
    const Rect place = list.itemRect(30);
    ASSERT_GT(place.height(), 0);
    const int middle = (place.top + place.bottom) / 2;
    EXPECT_NEAR(middle, list.clientHeight() / 2, place.height());
    list.centreItem(0);
    guitest::runFor(std::chrono::milliseconds(30));
    EXPECT_EQ(list.itemRect(0).top, 0);
    dialog.closeDialog(IDCANCEL);
}

// The user's mouse on the rows: a click selects and reports the row, a
// double click reports it, the right button selects the row under it and
// reports it with the point in the dialog's client area (-1 off the rows).
TEST_F(ListViewTest, MouseClicksAreReportedByRow)
{
    Dialog dialog(kTemplate);
    ListView list(dialog, IdPlain);
    AddThreeRows(list);
    std::vector<std::string> heard;
    list.onClick([&](int row) { heard.push_back("click " + std::to_string(row)); });
    list.onDoubleClick([&](int row) { heard.push_back("double " + std::to_string(row)); });
    Point rightAt;
    list.onRightClick([&](int row, Point at) {
        heard.push_back("right " + std::to_string(row));
        rightAt = at;
    });
    dialog.showModeless();
    guitest::runFor(std::chrono::milliseconds(30));
    // The second list view of the template, in the order the controls were made.
    const auto trees = guitest::widgetOf(dialog.handle())->findChildren<QTreeWidget*>();
    ASSERT_EQ(trees.size(), 2);
    QTreeWidget* tree = trees[1];
    QWidget* viewport = tree->viewport();
    auto send = [&](QEvent::Type type, Qt::MouseButton button, QPoint at) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    const QPoint second = tree->visualItemRect(tree->topLevelItem(1)).center();
    send(QEvent::MouseButtonPress, Qt::LeftButton, second);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, second);
    EXPECT_EQ(list.selectedIndex(), 1);
    const QPoint third = tree->visualItemRect(tree->topLevelItem(2)).center();
    send(QEvent::MouseButtonPress, Qt::RightButton, third);
    EXPECT_EQ(list.selectedIndex(), 2);
    const QPoint inDialog = viewport->mapTo(guitest::widgetOf(dialog.handle()), third);
    EXPECT_EQ(rightAt, (Point{inDialog.x(), inDialog.y()}));
    send(QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, viewport->height() - 3));
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, second);
    EXPECT_EQ(heard, (std::vector<std::string>{"click 1", "right 2", "right -1", "double 1"}));

    // The same, as code asks for it.
    heard.clear();
    list.clickItem(0);
    list.doubleClickItem(2);
    list.rightClickItem(1);
    list.clickItem(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"click 0", "double 2", "right 1"}));
    EXPECT_EQ(list.selectedIndex(), 1);
    dialog.closeDialog(IDCANCEL);
}

// A new selected row is reported however the user chose it (the arrow
// keys too); a selection set from code is not.
TEST_F(ListViewTest, SelectionChangesAreReportedByRow)
{
    Dialog dialog(kTemplate);
    ListView list(dialog, IdPlain);
    AddThreeRows(list);
    std::vector<int> heard;
    list.onSelectionChange([&](int row) { heard.push_back(row); });
    dialog.showModeless();
    list.setSelectedIndex(0);
    QTreeWidget* tree = guitest::widgetOf(dialog.handle())->findChildren<QTreeWidget*>()[1];
    tree->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(tree, &down);
    list.clickItem(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.selectedIndex(), 2);
    dialog.closeDialog(IDCANCEL);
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
