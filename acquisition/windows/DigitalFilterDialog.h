// DigFilterDialog: edits one DigitalFilterParams record (the trigger filter
// or the pre-filter) and shows the designed filter live: TPoleZero draws the
// poles and zeros in the z-plane, TFilterResponse the gain and phase. The
// plot options (FilterPlotParams) are written at every validation; the
// caller's record only when OK is pressed on an up-to-date plot. OK and
// Cancel end the dialog with the same result, and the caller saves its
// blocks either way.
//
// Threads: GUI thread only.
#pragma once
#include "acquisition/windows/DigitalFilterDialogLayout.h"
#include "acquisition/windows/FilterPlots.h"
#include "model/FilterDesign.h"
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PaintWindow.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DigFilterDialog;

class TPoleZero : public plat::PaintWindow {
public:
    // A child of the dialog at place (its client pixels).
    TPoleZero(DigFilterDialog& dialog, const plat::Rect& place);
    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;

private:
    DigFilterDialog& dialog_;
};

class TFilterResponse : public plat::PaintWindow {
public:
    TFilterResponse(DigFilterDialog& dialog, const plat::Rect& place);
    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;

private:
    DigFilterDialog& dialog_;
};

class DigFilterDialog : public plat::Dialog {
public:
    // caption: the window caption, or none for the template's.
    DigFilterDialog(plat::WindowHandle parent, DigitalFilterParams& filter, FilterPlotParams& plot, unsigned rate,
                    std::optional<std::string> caption);
    ~DigFilterDialog() override;

    void setupWindow() override;
    bool canClose() override;

    void CmPlotNow();
    // Puts the plots and the OK and Cancel buttons in their places.
    void EvSize();
    void CmOk();
    // An edit's text changed: the plot is out of date.
    void EnChangeParameter() { outOfDate_ = true; }
    bool PlotOutOfDate() const { return outOfDate_; }
    // What the plots draw: the last design and the plot options.
    FilterPlotSource PlotSource() const;
    const DigitalFilterParams& WorkingRecord() const { return working_; }
    TPoleZero& PoleZeroWindow() { return *poleZero_; }
    TFilterResponse& ResponseWindow() { return *response_; }

private:
    void EnableControls();
    FilterDialogLayout PlotLayout() const;
    PageInput CurrentInput() const;

    DigitalFilterParams& filter_;
    FilterPlotParams& plot_;
    unsigned rate_;
    std::optional<std::string> caption_;
    DigitalFilterParams working_;
    PageInput shown_;
    std::vector<FilterComplex> poles_, zeros_;
    int arrayOrder_ = 0;
    int poleCount_ = 0;
    double normGain_ = 0.0;
    bool outOfDate_ = false;
    std::unique_ptr<TPoleZero> poleZero_;
    std::unique_ptr<TFilterResponse> response_;
};
