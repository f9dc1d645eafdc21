/*
 * Edits a working copy of a filter record and draws two child plots from the design computed out
 * of it. Control changes lead to CmPlotNow, which reads the fields into working_, designs the
 * poles and zeros and invalidates the plots; their paint methods then fetch the result through
 * PlotSource. outOfDate_ ties editing to confirming: changes to the filter set it, a completed
 * plot clears it, and CmOk copies working_ to the caller's record only while it is clear.
 */
#include "acquisition/windows/DigitalFilterDialog.h"

#include "acquisition/windows/DigitalFilterDialogFields.h"
#include "acquisition/windows/DigitalFilterDialogLayout.h"
#include "acquisition/windows/PageValidationControls.h"
#include "model/SettingsAccessors.h"
#include "resources/DetectionSettingsTemplates.h"

namespace {

constexpr int kSelections[] = {IdcFilterType};
constexpr int kEditedFields[] = {IdcLogStart, IdcGainRange, IdcLowCutoff, IdcHighCutoff, IdcFilterOrder, IdcRipple};

} // namespace

TPoleZero::TPoleZero(DigFilterDialog& dialog, const plat::Rect& place)
    : plat::PaintWindow(dialog.handle(), place, "z-plane"), dialog_(dialog)
{
    setBackground(plat::colours::White);
}

void TPoleZero::paint(plat::DrawContext& dc, const plat::Rect&)
{
    PaintPoleZero(dc, {clientWidth(), clientHeight()}, dialog_.PlotSource());
}

TFilterResponse::TFilterResponse(DigFilterDialog& dialog, const plat::Rect& place)
    : plat::PaintWindow(dialog.handle(), place, "Response"), dialog_(dialog)
{
    setBackground(plat::colours::White);
}

void TFilterResponse::paint(plat::DrawContext& dc, const plat::Rect&)
{
    PaintFilterResponse(dc, {clientWidth(), clientHeight()}, dialog_.PlotSource());
}

DigFilterDialog::DigFilterDialog(plat::WindowHandle parent, DigitalFilterParams& filter, FilterPlotParams& plot,
                                 unsigned rate, std::optional<std::string> caption)
    : plat::Dialog(res::DigitalFilterTemplate(), parent), filter_(filter), plot_(plot), rate_(rate),
      caption_(std::move(caption)), working_(filter)
{
    shown_ = ShowDigitalFilter(working_, plot_);
    const FilterDialogLayout places = PlotLayout();
    poleZero_ = std::make_unique<TPoleZero>(*this, places.poleZero);
    response_ = std::make_unique<TFilterResponse>(*this, places.response);

    onCommand(IdcPlotNow, [this] { CmPlotNow(); });
    onCommand(plat::IDOK, [this] { CmOk(); });
    for (int band : {IdcHighPassBand, IdcBandPassBand, IdcLowPassBand})
        onCommand(static_cast<std::uint32_t>(band), [this] {
            // The plot is posted, not called, so this handler returns before the fields are
            // checked and a refusal message can appear.
            outOfDate_ = true;
            EnableControls();
            plat::postMessage(handle(), plat::WM_COMMAND, IdcPlotNow, 0);
        });
    // These boxes change only how the design is drawn, so they replot without setting outOfDate_.
    // The replot's validation is what writes them to plot_.
    for (int box : {IdcShowGrid, IdcShowPhase})
        onCommand(static_cast<std::uint32_t>(box), [this] { CmPlotNow(); });
    // Enabling comes first, so the start frequency edit already matches the box if the plot is
    // then refused because of that field.
    onCommand(IdcLogFrequency, [this] {
        EnableControls();
        CmPlotNow();
    });
    onChange(IdcFilterType, [this] {
        outOfDate_ = true;
        EnableControls();
        plat::postMessage(handle(), plat::WM_COMMAND, IdcPlotNow, 0);
    });
    // Typing only marks the plot as stale. Replotting here would put up a refusal for each
    // half-typed number.
    for (int id : kEditedFields)
        onChange(id, [this] { EnChangeParameter(); });
}

DigFilterDialog::~DigFilterDialog() = default;

void DigFilterDialog::setupWindow()
{
    if (caption_)
        setCaption(*caption_);
    clearList(IdcFilterType);
    // The position in the list is the stored type number, so the names must be added in the order
    // 0, 1, 2.
    for (int type = 0; type <= 2; ++type)
        addString(IdcFilterType, FilterTypeName(type));
    // The controls must be filled before EnableControls, which reads them back to decide what is
    // enabled.
    FillControls(*this, shown_, kDigitalFilterLimits, kSelections);
    EnableControls();
    EvSize();
    // The first plot follows as soon as the dialog shows.
    plat::postMessage(handle(), plat::WM_COMMAND, IdcPlotNow, 0);
}

// OK and Cancel are moved by EvSize and measured again here, but the layout uses only their width
// and height, so repeated calls do not make them drift.
FilterDialogLayout DigFilterDialog::PlotLayout() const
{
    return LayOutFilterDialog({controlRect(IdcFilterSettings), controlRect(IdcLogStart), controlRect(IdcShowGrid),
                               controlRect(plat::IDOK), controlRect(plat::IDCANCEL), clientSize()});
}

void DigFilterDialog::EvSize()
{
    const FilterDialogLayout places = PlotLayout();
    moveControl(plat::IDOK, places.ok);
    moveControl(plat::IDCANCEL, places.cancel);
    const auto place = [](plat::PaintWindow& plot, const plat::Rect& r) {
        plot.setGeometry(r.left, r.top, r.width(), r.height());
        plot.invalidate();
    };
    place(*poleZero_, places.poleZero);
    place(*response_, places.response);
}

PageInput DigFilterDialog::CurrentInput() const { return ReadControls(*this, shown_, kSelections); }

void DigFilterDialog::EnableControls()
{
    const auto enabled = EnableDigitalFilter(CurrentInput());
    ApplyEnabling(*this, enabled);
}

// Checking is also reading: this fills working_ and plot_ from the controls, so CmPlotNow and CmOk
// call it before they use either. A refusal can leave working_ partly updated, while filter_ stays
// untouched.
bool DigFilterDialog::canClose()
{
    if (const PageResult refusal = ReadDigitalFilter(CurrentInput(), rate_, working_, plot_)) {
        ShowRefusal(handle(), *refusal);
        return false;
    }
    return true;
}

void DigFilterDialog::CmPlotNow()
{
    if (!canClose())
        return;
    const int order = working_.order;
    // The arrays hold two entries per order, so order 4 gives 8, and are replaced only when the
    // order changes. poleCount_ says how many entries the design filled.
    if (order != arrayOrder_) {
        poles_.assign(static_cast<std::size_t>(2 * order), {});
        zeros_.assign(static_cast<std::size_t>(2 * order), {});
        arrayOrder_ = order;
    }
    // The gain depends on the new count, poles and zeros, so the design must run first.
    poleCount_ = DesignFilterPoles(working_, rate_, poles_.data(), zeros_.data());
    normGain_ = FilterNormGain(working_, rate_, poleCount_, poles_.data(), zeros_.data());
    poleZero_->invalidate();
    response_->invalidate();
    // Reached only after a successful check. After a refusal the flag keeps its value and the
    // plots keep the previous poles and zeros.
    outOfDate_ = false;
}

// On a stale plot OK only redraws, so the user sees the new design; pressing OK again then stores
// it.
void DigFilterDialog::CmOk()
{
    if (!canClose())
        return;
    if (outOfDate_) {
        CmPlotNow();
        return;
    }
    filter_ = working_;   // the whole record, spare bytes included
    closeDialog(plat::IDCANCEL);
}

// The pointers borrow the dialog's vectors and hold only until CmPlotNow replaces them for another
// order. Before the first completed plot the count is 0.
FilterPlotSource DigFilterDialog::PlotSource() const
{
    FilterPlotSource s;
    s.poles = poles_.data();
    s.zeros = zeros_.data();
    s.count = poleCount_;
    s.normGain = normGain_;
    s.rate = rate_;
    s.options = plot_;
    return s;
}
