/*
 * Builds a report-style list on QTreeWidget and works on it through a light object that holds just
 * the controls and an id. The widget is looked up again in each call, so a missing control leads
 * to no action or an empty answer. Image index, caller's data and last known tick are stored in
 * the row's first column, and the handlers' connections in the widget, so that a new handler
 * replaces the old. The setters for rows, ticks and selection block the list's signals and do not
 * reach the handlers; the click methods let them through.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/private/ImageListImpl.h"
#include "platform/ui/private/ListViewControl.h"
#include "platform/ui/private/TemplateControlsImpl.h"

#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace plat {
namespace {

// The tick a row had when the program or the user last set it, so that only
// a change of the check box counts as a tick.
constexpr int kCheckedRole = Qt::UserRole;
// The image index as it was given, even if no picture has it yet, so that images set later can
// still be matched to the rows.
constexpr int kImageRole = Qt::UserRole + 1;
// The caller's own number for the row; it moves with the row when the list is sorted.
constexpr int kDataRole = Qt::UserRole + 2;

// Grid lines: each cell gets a line along its right and bottom edges.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The lines come after the cell's own painting, whose background would otherwise cover
        // them; save and restore keep the grey pen from leaking into the next cell.
        painter->save();
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        const QRect cell = option.rect;
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->restore();
    }
};

// The widget behind a ListView. What has to last as long as the control is held here, since a
// ListView keeps no state of its own.
class ReportList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    std::shared_ptr<const ImageList> images;
    // Set once from the control's style; it decides whether new rows get a check box and whether
    // setChecked has an effect.
    bool checkBoxes = false;
    // Kept so that a later handler can disconnect exactly the one before it.
    QMetaObject::Connection checkConnection;
    QMetaObject::Connection clickConnection;
    QMetaObject::Connection doubleClickConnection;
    QMetaObject::Connection selectionConnection;
    // The right-button handler and the object whose life it shares: once
    // the controls' receiver is gone, the handler is not called.
    std::function<void(int, Point)> rightClick;
    QPointer<QObject> rightClickReceiver;

    // The right button over the list: the row under it is selected first,
    // as a left click would, then the handler hears of it.
    void rightPress(QTreeWidgetItem* item, const QPoint& inViewport)
    {
        // Signals are not blocked, so a change of row reaches the selection handler before the
        // right-click handler runs.
        if (item)
            setCurrentItem(item);
        if (rightClick && rightClickReceiver) {
            // The handler gets the point in the parent's coordinates, or in the list's own when it
            // has no parent. A press below the last row is reported as row -1.
            const QPoint inOwner = viewport()->mapTo(parentWidget() ? parentWidget() : this, inViewport);
            rightClick(item ? indexOfTopLevelItem(item) : -1, Point{inOwner.x(), inOwner.y()});
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The base class does not see this press, as the row has already been chosen by
        // rightPress; accepting it keeps it from travelling on to the parent.
        if (event->button() == Qt::RightButton) {
            const QPoint at = event->position().toPoint();
            rightPress(itemAt(at), at);
            event->accept();
            return;
        }
        QTreeWidget::mousePressEvent(event);
    }

    void showImage(QTreeWidgetItem& item) const
    {
        const int index = item.data(0, kImageRole).toInt();
        // Without an image list, or with an index such as -1 or one past the end, the row's icon
        // is removed, so no earlier picture lingers.
        if (images && index >= 0 && index < images->count())
            item.setIcon(0, QIcon(QPixmap::fromImage(images->impl().images[static_cast<std::size_t>(index)])));
        else
            item.setIcon(0, QIcon());
    }
};

} // namespace

// Makes the widget for a list-view control of a dialog template and applies its style bits. Only a
// list made here is later accepted by reportList().
QWidget* makeListView(const ControlTemplate& control, QWidget* parent)
{
    auto* list = new ReportList(parent);
    list->checkBoxes = (control.style & CsCheckBoxes) != 0;
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    // One column without a name, so that rows can be added even if setColumns is never called.
    list->setColumnCount(1);
    list->setHeaderLabels({QString()});
    list->setHeaderHidden((control.style & CsNoHeader) != 0);
    // A view does not own its delegate; the list is given as parent so that the delegate is freed
    // with it.
    if (control.style & CsGridLines)
        list->setItemDelegate(new GridDelegate(list));
    // Qt paints the selection in the inactive colours while another window is active. Copying the
    // active highlight over them keeps the selected row equally visible.
    if (control.style & CsShowSelAlways) {
        QPalette palette = list->palette();
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
        list->setPalette(palette);
    }
    return list;
}

namespace {

// Null when there is no tree widget with this id or it is one of another kind; the callers rely on
// this instead of checking the id themselves.
ReportList* reportList(TemplateControls& controls, int id)
{
    return dynamic_cast<ReportList*>(controlAs<QTreeWidget>(controls.controlsImpl(), id));
}

// Null for a missing list, a negative row or, by topLevelItem itself, a row past the end, so
// callers need only test the item.
QTreeWidgetItem* rowItem(ReportList* list, int row)
{
    return list && row >= 0 ? list->topLevelItem(row) : nullptr;
}

} // namespace

// Only a reference to the controls is stored, so they must outlive this object.
ListView::ListView(TemplateControls& controls, int id) : controls_(controls), id_(id) {}

bool ListView::exists() const { return reportList(controls_, id_) != nullptr; }

void ListView::setColumns(std::span<const char* const> headers)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    // Only the list's own signals are held back. The model behind it is another object and still
    // tells the view to redraw.
    QSignalBlocker quiet(list);
    // The rows go with the old columns, so columns have to be set before rows are added.
    list->clear();
    QStringList labels;
    for (const char* header : headers)
        labels << QString::fromUtf8(header);
    list->setColumnCount(static_cast<int>(labels.size()));
    list->setHeaderLabels(labels);
}

int ListView::columnCount() const
{
    ReportList* list = reportList(controls_, id_);
    return list ? list->columnCount() : 0;
}

std::string ListView::columnText(int column) const
{
    ReportList* list = reportList(controls_, id_);
    if (!list || column < 0 || column >= list->columnCount())
        return {};
    return list->headerItem()->text(column).toStdString();
}

void ListView::fitColumnToContents(int column)
{
    if (ReportList* list = reportList(controls_, id_))
        list->resizeColumnToContents(column);
}

void ListView::fitColumnToHeader(int column)
{
    // Only the header's own text counts here; longer cells can be cut off.
    if (ReportList* list = reportList(controls_, id_))
        list->header()->resizeSection(column, list->header()->sectionSizeHint(column));
}

void ListView::setColumnWidth(int column, int pixels)
{
    if (ReportList* list = reportList(controls_, id_))
        list->header()->resizeSection(column, pixels);
}

int ListView::columnWidth(int column) const
{
    ReportList* list = reportList(controls_, id_);
    return list ? list->columnWidth(column) : 0;
}

void ListView::stretchLastColumn()
{
    if (ReportList* list = reportList(controls_, id_)) {
        // The last column takes up the width left over. The horizontal scroll bar is switched off
        // as well, so columns wider than the view cannot be scrolled to.
        list->header()->setStretchLastSection(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void ListView::setSmallImages(std::shared_ptr<const ImageList> images)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    QSignalBlocker quiet(list);
    list->images = std::move(images);
    // A null image list leaves the icon size as it was; the loop below still removes the icon from
    // each row.
    if (list->images)
        list->setIconSize(QSize(list->images->width(), list->images->height()));
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->showImage(*list->topLevelItem(row));
}

void ListView::clear()
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    QSignalBlocker quiet(list);
    list->clear();
}

int ListView::addItem(const std::string& caption, int image)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return -1;
    // Storing the image, the tick and its copy would each emit itemChanged, which the check
    // handler listens to.
    QSignalBlocker quiet(list);
    // Building the item with the list as parent appends it and gives the list ownership.
    auto* item = new QTreeWidgetItem(list, QStringList{QString::fromStdString(caption)});
    item->setData(0, kImageRole, image);
    list->showImage(*item);
    if (list->checkBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // The starting value for the check handler's comparison: the first tick by the user then
        // differs from it and is reported.
        item->setData(0, kCheckedRole, false);
    }
    return list->indexOfTopLevelItem(item);
}

void ListView::setItemText(int row, int column, const std::string& text)
{
    ReportList* list = reportList(controls_, id_);
    // QSignalBlocker accepts a null list, and rowItem then finds no row, so no separate test is
    // needed here or in the setters written the same way.
    QSignalBlocker quiet(list);
    if (QTreeWidgetItem* item = rowItem(list, row); item && column >= 0 && column < list->columnCount())
        item->setText(column, QString::fromStdString(text));
}

std::string ListView::itemText(int row, int column) const
{
    QTreeWidgetItem* item = rowItem(reportList(controls_, id_), row);
    return item ? item->text(column).toStdString() : std::string();
}

void ListView::setItemImage(int row, int image)
{
    ReportList* list = reportList(controls_, id_);
    QSignalBlocker quiet(list);
    if (QTreeWidgetItem* item = rowItem(list, row)) {
        item->setData(0, kImageRole, image);
        list->showImage(*item);
    }
}

int ListView::itemImage(int row) const
{
    QTreeWidgetItem* item = rowItem(reportList(controls_, id_), row);
    // -1 for a missing row, which looks the same as a row that was given image -1.
    return item ? item->data(0, kImageRole).toInt() : -1;
}

void ListView::setItemData(int row, std::intptr_t data)
{
    ReportList* list = reportList(controls_, id_);
    QSignalBlocker quiet(list);
    // Stored as a 64-bit number, wide enough for a pointer. Reading a row without data, or a
    // missing one, gives 0, so 0 cannot be told from nothing stored.
    if (QTreeWidgetItem* item = rowItem(list, row))
        item->setData(0, kDataRole, QVariant::fromValue<qlonglong>(data));
}

std::intptr_t ListView::itemData(int row) const
{
    QTreeWidgetItem* item = rowItem(reportList(controls_, id_), row);
    return item ? static_cast<std::intptr_t>(item->data(0, kDataRole).toLongLong()) : 0;
}

// Searches from the top and gives the first match; looking for 0 also finds a row whose data was
// never set.
int ListView::findItemData(std::intptr_t data) const
{
    for (int row = 0; row < count(); ++row)
        if (itemData(row) == data)
            return row;
    return -1;
}

void ListView::removeItem(int row)
{
    ReportList* list = reportList(controls_, id_);
    QSignalBlocker quiet(list);
    // takeTopLevelItem hands ownership to the caller, hence the delete. Later rows move up: after
    // removing row 2 of five, the old rows 3 and 4 are 2 and 3.
    if (rowItem(list, row))
        delete list->takeTopLevelItem(row);
}

void ListView::sortByCaption()
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    QSignalBlocker quiet(list);
    // Sorts once; rows added afterwards go to the end. Row numbers held by the caller no longer
    // fit, but findItemData can find a row again by its data.
    list->sortItems(0, Qt::AscendingOrder);
}

int ListView::count() const
{
    ReportList* list = reportList(controls_, id_);
    return list ? list->topLevelItemCount() : 0;
}

void ListView::setChecked(int row, bool on)
{
    ReportList* list = reportList(controls_, id_);
    QSignalBlocker quiet(list);
    // The item is tested first: when there is one there is also a list, so reading its checkBoxes
    // is sound.
    if (QTreeWidgetItem* item = rowItem(list, row); item && list->checkBoxes) {
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        // The copy follows the tick; otherwise the next change of any kind in this row would be
        // taken for a tick by the user.
        item->setData(0, kCheckedRole, on);
    }
}

bool ListView::isChecked(int row) const
{
    QTreeWidgetItem* item = rowItem(reportList(controls_, id_), row);
    // False as well for rows of a list without check boxes, which have no tick stored.
    return item && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked;
}

int ListView::selectedIndex() const
{
    ReportList* list = reportList(controls_, id_);
    // Goes by the current row, which in this single-selection list is the one that
    // setSelectedIndex and the click methods set.
    return list && list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
}

void ListView::setSelectedIndex(int row)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    QSignalBlocker quiet(list);
    QTreeWidgetItem* item = rowItem(list, row);
    list->setCurrentItem(item);
    // Any row that does not exist, such as -1, means no selection: the current item becomes null
    // and the highlight is removed too. The selection handler is not told.
    if (!item)
        list->clearSelection();
}

void ListView::centreItem(int row)
{
    ReportList* list = reportList(controls_, id_);
    if (QTreeWidgetItem* item = rowItem(list, row))
        list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

Rect ListView::itemRect(int row) const
{
    ReportList* list = reportList(controls_, id_);
    QTreeWidgetItem* item = rowItem(list, row);
    if (!item)
        return {};
    const QRect place = list->visualItemRect(item);
    // QRect's right and bottom are the last pixel inside, hence the + 1: left 0 and width 100 give
    // 99 and so 100. The place is relative to the viewport, below the header, and empty when Qt
    // has no valid rectangle for the row.
    return place.isValid() ? Rect{place.left(), place.top(), place.right() + 1, place.bottom() + 1} : Rect{};
}

int ListView::clientHeight() const
{
    ReportList* list = reportList(controls_, id_);
    return list ? list->viewport()->height() : 0;
}

void ListView::onCheck(std::function<void(int row)> handler)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    // The old handler goes before the new one is looked at, so passing an empty function just
    // removes it.
    QObject::disconnect(list->checkConnection);
    QObject* receiver = controls_.controlsImpl().receiver.get();
    if (!receiver || !handler)
        return;
    // With the receiver as context, Qt drops the connection when the receiver is destroyed.
    list->checkConnection = QObject::connect(
        list, &QTreeWidget::itemChanged, receiver, [list, handler = std::move(handler)](QTreeWidgetItem* item, int column) {
            // itemChanged comes for any change of a row, its text or image included. After a
            // user's tick the box says true and the stored copy false, so the handler is called;
            // when both agree, something else changed.
            const bool on = item->checkState(0) == Qt::Checked;
            if (column != 0 || !(item->flags() & Qt::ItemIsUserCheckable) || item->data(0, kCheckedRole).toBool() == on)
                return;
            {
                // Storing the copy would emit itemChanged again. The block ends before the handler
                // is called, so signals work normally inside it, and the copy is already up to
                // date there.
                QSignalBlocker quiet(list);
                item->setData(0, kCheckedRole, on);
            }
            handler(list->indexOfTopLevelItem(item));
        });
}

namespace {

// Connects a row signal of the list (an item and a column) to the handler,
// by row, replacing the connection before it; nothing outlives the
// controls' receiver.
void connectRowSignal(ReportList& list, QObject* receiver, QMetaObject::Connection& connection,
                      void (QTreeWidget::*signal)(QTreeWidgetItem*, int), std::function<void(int row)> handler)
{
    // Disconnecting an empty connection does nothing, so the first handler needs no special case.
    QObject::disconnect(connection);
    if (!receiver || !handler)
        return;
    connection = QObject::connect(&list, signal, receiver,
                                  [list = &list, handler = std::move(handler)](QTreeWidgetItem* item, int) {
                                      handler(list->indexOfTopLevelItem(item));
                                  });
}

} // namespace

void ListView::onClick(std::function<void(int row)> handler)
{
    if (ReportList* list = reportList(controls_, id_))
        connectRowSignal(*list, controls_.controlsImpl().receiver.get(), list->clickConnection,
                         &QTreeWidget::itemClicked, std::move(handler));
}

void ListView::onDoubleClick(std::function<void(int row)> handler)
{
    if (ReportList* list = reportList(controls_, id_))
        connectRowSignal(*list, controls_.controlsImpl().receiver.get(), list->doubleClickConnection,
                         &QTreeWidget::itemDoubleClicked, std::move(handler));
}

void ListView::onSelectionChange(std::function<void(int row)> handler)
{
    ReportList* list = reportList(controls_, id_);
    QObject* receiver = controls_.controlsImpl().receiver.get();
    if (!list)
        return;
    QObject::disconnect(list->selectionConnection);
    if (!receiver || !handler)
        return;
    list->selectionConnection = QObject::connect(
        list, &QTreeWidget::currentItemChanged, receiver,
        [list, handler = std::move(handler)](QTreeWidgetItem* item, QTreeWidgetItem*) {
            // The row that became current, whether by mouse, keyboard or the click methods; -1
            // when there is no current row any more.
            handler(item ? list->indexOfTopLevelItem(item) : -1);
        });
}

void ListView::onRightClick(std::function<void(int row, Point at)> handler)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    // No Qt signal is used here: rightPress calls the stored handler, for real presses and for
    // rightClickItem alike. Setting it again replaces it, and an empty function turns it off.
    list->rightClick = std::move(handler);
    list->rightClickReceiver = controls_.controlsImpl().receiver.get();
}

namespace {

// The middle of the row in the list's viewport; the top left corner of the
// viewport for no row.
QPoint rowCentre(ReportList& list, QTreeWidgetItem* item)
{
    return item ? list.visualItemRect(item).center() : QPoint(1, 1);
}

} // namespace

void ListView::clickItem(int row)
{
    ReportList* list = reportList(controls_, id_);
    QTreeWidgetItem* item = rowItem(list, row);
    if (!item)
        return;
    // Signals stay on, as for a user's click: if the row was not current, the selection handler
    // runs first and the click handler after it.
    list->setCurrentItem(item);
    emit list->itemClicked(item, 0);
}

void ListView::doubleClickItem(int row)
{
    ReportList* list = reportList(controls_, id_);
    QTreeWidgetItem* item = rowItem(list, row);
    if (!item)
        return;
    list->setCurrentItem(item);
    // Only the double click is sent, without the single click that a mouse would cause before it.
    emit list->itemDoubleClicked(item, 0);
}

void ListView::rightClickItem(int row)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    QTreeWidgetItem* item = rowItem(list, row);
    // A row that does not exist stands for a press on the empty part of the list: the handler gets
    // -1 and a point just inside the viewport's corner.
    list->rightPress(item, rowCentre(*list, item));
}

} // namespace plat
