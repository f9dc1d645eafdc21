#include "acquisition/windows/DigitalFilterDialogLayout.h"

#include <algorithm>

namespace {

constexpr int kMargin = 20;       // between the plots, the buttons and the edges
constexpr int kUnderGroup = 40;   // from the group's height to the pole-zero plot

// A rectangle that never turns inside out when the dialog is too small.
plat::Rect Span(int left, int top, int right, int bottom)
{
    return {left, top, std::max(left, right), std::max(top, bottom)};
}

} // namespace

FilterDialogLayout LayOutFilterDialog(const FilterDialogPlaces& p)
{
    FilterDialogLayout out;
    const int buttonBottom = p.client.height - kMargin;
    out.ok = {p.showGrid.left, buttonBottom - p.ok.height(), p.showGrid.left + p.ok.width(), buttonBottom};
    const int cancelLeft = out.ok.right + p.ok.width() / 3;
    out.cancel = {cancelLeft, buttonBottom - p.cancel.height(), cancelLeft + p.cancel.width(), buttonBottom};

    const int left = p.settingsGroup.left - 3;
    const int width = p.settingsGroup.width();
    const int top = p.settingsGroup.height() + kUnderGroup;
    const int bottom = std::min(p.client.height - kMargin, top + width);   // square at most
    out.poleZero = Span(left, top, left + width, bottom);

    const int buttonTop = std::min(out.ok.top, out.cancel.top);
    out.response = Span(out.poleZero.right + kMargin, p.startEdit.bottom, p.client.width - kMargin, buttonTop - kMargin);
    return out;
}
