/*
 * Builds the two rows of controls at the top of the map window from one constant table. One
 * function walks the table to make the controls and another walks it for the furthest right edge,
 * so the window's width follows when an entry is added or moved. The height does not come from the
 * table: it is the margins, whose top hangs on the panel's lower edge, plus a fixed room for the
 * pane.
 */
#include "display/MapControlPanel.h"

#include "platform/ui/ChildControls.h"

#include <algorithm>
#include <array>

namespace {

enum class Kind { Check, PlotGroup, MouseGroup, Edit, UpDown, Label, Readout };

struct ControlRow {
    int id;   // labels take ids of their own above 2000
    Kind kind;
    const char* text;
    plat::Rect place;
};

constexpr int kRow1 = 4, kRow2 = 30, kHigh = 22, kLabelDrop = 4;

// With a height of 22 the second row ends at 30 + 22 = 52, and its labels, dropped by 4, end at
// 56, which is exactly kMapPanelBottom. A taller control or a lower row needs that constant raised
// as well.
constexpr plat::Rect At(int left, int top, int right) { return {left, top, right, top + kHigh}; }
constexpr plat::Rect LabelAt(int left, int top, int right) { return At(left, top + kLabelDrop, right); }

constexpr ControlRow kControls[] = {
    {MapCtlGrid, Kind::Check, "Grid", At(8, kRow1, 60)},
    {2001, Kind::Label, "Plot", LabelAt(66, kRow1, 94)},
    {MapCtlFile, Kind::PlotGroup, "File", At(96, kRow1, 144)},
    {MapCtlSection, Kind::PlotGroup, "Section", At(146, kRow1, 216)},
    {MapCtlPrevious, Kind::PlotGroup, "Previous", At(218, kRow1, 296)},
    {MapCtlHours, Kind::Edit, "", At(298, kRow1, 338)},
    {2002, Kind::Label, "Hours", LabelAt(342, kRow1, 384)},
    {2003, Kind::Label, "Range", LabelAt(390, kRow1, 432)},
    {MapCtlRange, Kind::Edit, "", At(434, kRow1, 474)},
    {2004, Kind::Label, "n.miles", LabelAt(478, kRow1, 530)},
    {MapCtlReadout, Kind::Readout, "", LabelAt(540, kRow1, 860)},
    {2005, Kind::Label, "Array length (m)", LabelAt(8, kRow2, 116)},
    {MapCtlArrayLength, Kind::Edit, "", At(118, kRow2, 166)},
    {2006, Kind::Label, "Scale:", LabelAt(176, kRow2, 214)},
    {MapCtlAuto, Kind::Check, "Auto", At(216, kRow2, 270)},
    {MapCtlScale, Kind::Edit, "", At(272, kRow2, 324)},
    {MapCtlScaleUpDown, Kind::UpDown, "", At(324, kRow2, 340)},
    {2007, Kind::Label, "Pixels per mile", LabelAt(346, kRow2, 446)},
    {MapCtlPan, Kind::MouseGroup, "Pan", At(456, kRow2, 506)},
    {MapCtlMeasure, Kind::MouseGroup, "Measure", At(508, kRow2, 590)},
};

// Two separate groups, so that choosing Pan or Measure leaves the choice among File, Section and
// Previous as it was.
enum { kPlotGroup = 1, kMouseGroup = 2 };

} // namespace

void AddMapControls(plat::ChildControls& controls)
{
    for (const ControlRow& row : kControls) {
        switch (row.kind) {
        case Kind::Check: controls.addCheckBox(row.id, row.text, row.place); break;
        case Kind::PlotGroup: controls.addRadioButton(row.id, kPlotGroup, row.text, row.place); break;
        case Kind::MouseGroup: controls.addRadioButton(row.id, kMouseGroup, row.text, row.place); break;
        case Kind::Edit: controls.addEdit(row.id, row.text, row.place); break;
        case Kind::UpDown: controls.addUpDown(row.id, row.place); break;
        case Kind::Label:
        case Kind::Readout: controls.addStatic(row.id, row.text, row.place); break;
        }
    }
}

plat::Size MapWindowClientSize()
{
    constexpr int kPaneHeight = 200;   // room for a track and its grid
    int right = 0;
    for (const ControlRow& row : kControls)
        right = std::max(right, row.place.right);
    // With the readout ending at 860 the width is 868, and the height is 64 + 200 + 48 = 312. The
    // right margin of the pane plays no part here, since the panel is what sets the width.
    const MapMargins m = MapWindowMargins();
    return {right + 8, m.top + kPaneHeight + m.bottom};
}

MapMargins MapWindowMargins() { return {.left = 124, .top = kMapPanelBottom + 8, .bottom = 48, .right = 12}; }
