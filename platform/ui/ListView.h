// A report-style list view of a dialog template (ControlKind::ListView):
// rows of texts in columns under a header, each row with an optional small
// image from an image list in front of its first column and, with the
// CsCheckBoxes style, a check box. Whole rows are selected, one at a time;
// CsGridLines draws lines between rows and columns, CsShowSelAlways keeps
// the selection marked while another control has the focus. Rows count from
// 0 in the order they were added (or, after sortByCaption(), in that
// order); -1 is "none". Each row carries a number of the caller's (its
// data, 0 unless set), which stays with the row when rows are sorted or
// removed.
//
// A ListView is a handle onto the control with an id among a dialog's
// controls, made whenever it is needed. A control that does not exist (or
// is gone) counts as absent: exists() is false and the calls do nothing.
// As with the other controls, setting a value from code sends no
// notification; the user's ticks reach onCheck.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace plat {

class ImageList;
class TemplateControls;

class ListView {
public:
    ListView(TemplateControls& controls, int id);

    bool exists() const;

    // The column headers, left to right; the rows are emptied.
    void setColumns(std::span<const char* const> headers);
    int columnCount() const;
    std::string columnText(int column) const;
    // Widths in pixels: to the widest text of the column (its header
    // included), or to the header alone.
    void fitColumnToContents(int column);
    void fitColumnToHeader(int column);
    void setColumnWidth(int column, int pixels);
    int columnWidth(int column) const;
    // The last column takes whatever width the others leave (and the list
    // no longer scrolls sideways).
    void stretchLastColumn();

    // The images the rows show; the list view keeps them.
    void setSmallImages(std::shared_ptr<const ImageList> images);

    void clear();
    // A row with the caption in the first column and the image of that
    // index (-1: none); its index.
    int addItem(const std::string& caption, int image = -1);
    void setItemText(int row, int column, const std::string& text);
    std::string itemText(int row, int column) const;
    void setItemImage(int row, int image);
    int itemImage(int row) const;
    void setItemData(int row, std::intptr_t data);
    std::intptr_t itemData(int row) const;
    // The row whose data is data, -1 when none.
    int findItemData(std::intptr_t data) const;
    void removeItem(int row);
    int count() const;
    // Orders the rows by their captions, as text (a caption that is a date
    // "yyyy-mm-dd hh:nn:ss" so orders them by time).
    void sortByCaption();

    void setChecked(int row, bool on);
    bool isChecked(int row) const;

    int selectedIndex() const;
    // Selects the row and makes it the current one (-1: no selection).
    void setSelectedIndex(int row);

    // Scrolls the list so that the row stands in the middle of its client
    // area (as far as the list can scroll).
    void centreItem(int row);
    // Where the row is in the list's client area (empty when not shown),
    // and the height of that area, in pixels.
    Rect itemRect(int row) const;
    int clientHeight() const;

    // The user ticked or unticked the row's check box.
    void onCheck(std::function<void(int row)> handler);
    // The user clicked a row (it is selected first), double-clicked a row,
    // or pressed the right mouse button over the list: the row under the
    // mouse (-1 for none) and the mouse position in the list's owner's
    // client coordinates, where a pop-up menu opens.
    void onClick(std::function<void(int row)> handler);
    void onDoubleClick(std::function<void(int row)> handler);
    void onRightClick(std::function<void(int row, Point at)> handler);
    // The user made another row the selected one (by mouse or keys): its
    // index, -1 for none.
    void onSelectionChange(std::function<void(int row)> handler);

    // As if the user clicked, double-clicked or right-clicked the row: it is
    // selected and the handler above hears of it (tests, and keyboard
    // equivalents).
    void clickItem(int row);
    void doubleClickItem(int row);
    void rightClickItem(int row);

private:
    TemplateControls& controls_;
    int id_;
};

} // namespace plat
