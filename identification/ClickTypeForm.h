// The form "Click Type Definition" (TBasicClickType): one energy-band click
// type's name, code, symbol and colour, its six groups of tests with their
// ranges, the constants of its measures, which tests it uses, its own
// filter ("Bearing and Amlitude filters") and a "Plot" button per group
// that shows how the clicks in memory spread over what the group measures.
//
// The entries reach the type only through CheckAndStore (ClickTypeEntries),
// which OK and each "Plot" run, so a plot always uses the values on screen.
// The filter is edited in the type directly, whatever OK or Cancel does
// afterwards. The form never owns its type.
//
// Threads: GUI thread only.
#pragma once
#include "identification/ClickParameterPlots.h"
#include "session/ClickTypeEntries.h"
#include "model/PageValidation.h"
#include "platform/ui/Dialog.h"

class TClickIdNormal;

class TBasicClickType : public plat::Dialog {
public:
    TBasicClickType(plat::WindowHandle owner, TClickIdNormal& type);

    void setupWindow() override { FormCreate(); }
    bool canClose() override { return CheckAndStore(); }

    void FormCreate();
    void EnableControls();
    // Validates the screen and stores it into the type; true when stored.
    bool CheckAndStore();
    // The chosen symbol, shown at once in the preview.
    void SetSymbol(int symbol);
    void Button1Click();   // "Change": the symbol menu
    void ColourClick();
    void bearingandamplitudefiltersClick();
    void PlotClick(ParameterPlot plot);

    int ChosenSymbol() const { return look_.symbol; }
    std::uint32_t ChosenColour() const { return look_.colour; }

    // The symbols of the menu, in its order: (text, symbol number).
    static const std::pair<const char*, int> kSymbolMenu[13];

private:
    void DrawPreview();

    TClickIdNormal& type_;
    ClickTypeLook look_;
    PageInput shown_;
};
