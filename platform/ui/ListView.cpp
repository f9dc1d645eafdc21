#include "platform/ui/ListView.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/private/ImageListImpl.h"
#include "platform/ui/private/ListViewControl.h"
#include "platform/ui/private/TemplateControlsImpl.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace plat {
namespace {

// The tick a row had when the program or the user last set it, so that only
// a change of the check box counts as a tick.
constexpr int kCheckedRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

class ReportList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    std::shared_ptr<const ImageList> images;
    bool checkBoxes = false;
    QMetaObject::Connection checkConnection;

    void showImage(QTreeWidgetItem& item) const
    {
        const int index = item.data(0, kImageRole).toInt();
        if (images && index >= 0 && index < images->count())
            item.setIcon(0, QIcon(QPixmap::fromImage(images->impl().images[static_cast<std::size_t>(index)])));
        else
            item.setIcon(0, QIcon());
    }
};

} // namespace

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
    list->setColumnCount(1);
    list->setHeaderLabels({QString()});
    list->setHeaderHidden((control.style & CsNoHeader) != 0);
    return list;
}

namespace {

ReportList* reportList(TemplateControls& controls, int id)
{
    return dynamic_cast<ReportList*>(controlAs<QTreeWidget>(controls.controlsImpl(), id));
}

QTreeWidgetItem* rowItem(ReportList* list, int row)
{
    return list && row >= 0 ? list->topLevelItem(row) : nullptr;
}

} // namespace

ListView::ListView(TemplateControls& controls, int id) : controls_(controls), id_(id) {}

bool ListView::exists() const { return reportList(controls_, id_) != nullptr; }

void ListView::setColumns(std::span<const char* const> headers)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    QSignalBlocker quiet(list);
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
    if (ReportList* list = reportList(controls_, id_))
        list->header()->resizeSection(column, list->header()->sectionSizeHint(column));
}

int ListView::columnWidth(int column) const
{
    ReportList* list = reportList(controls_, id_);
    return list ? list->columnWidth(column) : 0;
}

void ListView::setSmallImages(std::shared_ptr<const ImageList> images)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    QSignalBlocker quiet(list);
    list->images = std::move(images);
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
    QSignalBlocker quiet(list);
    auto* item = new QTreeWidgetItem(list, QStringList{QString::fromStdString(caption)});
    item->setData(0, kImageRole, image);
    list->showImage(*item);
    if (list->checkBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, kCheckedRole, false);
    }
    return list->indexOfTopLevelItem(item);
}

void ListView::setItemText(int row, int column, const std::string& text)
{
    ReportList* list = reportList(controls_, id_);
    QSignalBlocker quiet(list);
    if (QTreeWidgetItem* item = rowItem(list, row); item && column >= 0 && column < list->columnCount())
        item->setText(column, QString::fromStdString(text));
}

std::string ListView::itemText(int row, int column) const
{
    QTreeWidgetItem* item = rowItem(reportList(controls_, id_), row);
    return item ? item->text(column).toStdString() : std::string();
}

int ListView::itemImage(int row) const
{
    QTreeWidgetItem* item = rowItem(reportList(controls_, id_), row);
    return item ? item->data(0, kImageRole).toInt() : -1;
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
    if (QTreeWidgetItem* item = rowItem(list, row); item && list->checkBoxes) {
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kCheckedRole, on);
    }
}

bool ListView::isChecked(int row) const
{
    QTreeWidgetItem* item = rowItem(reportList(controls_, id_), row);
    return item && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked;
}

int ListView::selectedIndex() const
{
    ReportList* list = reportList(controls_, id_);
    return list && list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
}

void ListView::setSelectedIndex(int row)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    QSignalBlocker quiet(list);
    list->setCurrentItem(rowItem(list, row));
}

void ListView::onCheck(std::function<void(int row)> handler)
{
    ReportList* list = reportList(controls_, id_);
    if (!list)
        return;
    QObject::disconnect(list->checkConnection);
    QObject* receiver = controls_.controlsImpl().receiver.get();
    if (!receiver || !handler)
        return;
    list->checkConnection = QObject::connect(
        list, &QTreeWidget::itemChanged, receiver, [list, handler = std::move(handler)](QTreeWidgetItem* item, int column) {
            const bool on = item->checkState(0) == Qt::Checked;
            if (column != 0 || !(item->flags() & Qt::ItemIsUserCheckable) || item->data(0, kCheckedRole).toBool() == on)
                return;
            {
                QSignalBlocker quiet(list);
                item->setData(0, kCheckedRole, on);
            }
            handler(list->indexOfTopLevelItem(item));
        });
}

} // namespace plat
