// A report-style list view of a dialog template (ControlKind::ListView):
// rows of texts in columns under a header, each row with an optional small
// image from an image list in front of its first column and, with the
// CsCheckBoxes style, a check box. Rows count from 0 in the order they were
// added; -1 is "none".
//
// A ListView is a handle onto the control with an id among a dialog's
// controls, made whenever it is needed. A control that does not exist (or
// is gone) counts as absent: exists() is false and the calls do nothing.
// As with the other controls, setting a value from code sends no
// notification; the user's ticks reach onCheck.
//
// Threads: GUI thread only.
#pragma once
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
    int columnWidth(int column) const;

    // The images the rows show; the list view keeps them.
    void setSmallImages(std::shared_ptr<const ImageList> images);

    void clear();
    // A row with the caption in the first column and the image of that
    // index (-1: none); its index.
    int addItem(const std::string& caption, int image = -1);
    void setItemText(int row, int column, const std::string& text);
    std::string itemText(int row, int column) const;
    int itemImage(int row) const;
    int count() const;

    void setChecked(int row, bool on);
    bool isChecked(int row) const;

    int selectedIndex() const;
    void setSelectedIndex(int row);

    // The user ticked or unticked the row's check box.
    void onCheck(std::function<void(int row)> handler);

private:
    TemplateControls& controls_;
    int id_;
};

} // namespace plat
