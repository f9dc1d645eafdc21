// The pane of the power-spectrum correlation window that draws the curves:
// in spectrum mode the current reference spectrum in blue and the shown
// click's spectrum in red, on the owner's linear or logarithmic scale; in
// cepstrum mode the shown click's cepstrum in red. While the left button is
// held a dotted cursor follows the mouse with its frequency ("%5.2f kHz")
// or quefrency ("%5.2f ms"). The pane owns no spectra: it reads its
// owner's each time it paints.
//
// Threads: GUI thread only.
#pragma once
#include "display/PaintWhen.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/PopupMenu.h"

#include <cstdint>
#include <string>

class TPowerCorr;

// The cursor label of a spectrum bin of n bins (the frequency of its lower
// edge) and of a cepstrum index (its quefrency), at the sample rate fs.
std::string SpectrumCursorText(int bin, int n, double sampleRate);
std::string CepstrumCursorText(int index, double sampleRate);

class PowerGraph : public plat::PaintWindow {
public:
    explicit PowerGraph(TPowerCorr& owner);
    ~PowerGraph() override;

    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void mouseDown(const plat::MouseEvent& e) override;
    void mouseUp(const plat::MouseEvent& e) override;
    void mouseMove(const plat::MouseEvent& e) override;
    void mouseDoubleClick(const plat::MouseEvent& e) override;
    void sizeChanged(int clientWidth, int clientHeight) override;

    // The whole pane repainted at once.
    void Redraw(PaintWhen when = PaintWhen::Now);
    // Onto the owner's plot rectangle, repainted.
    void EvFitToParent();
    // Repaints the strip of the old and new cursor and the label.
    void UpdateCursor();

    bool CepstrumMode() const { return cepstrum_; }
    void SetCepstrumMode(bool on);
    bool Dragging() const { return dragging_; }
    int CursorBin() const { return cursorBin_; }
    // The pop-up menu as it stands now, and what a chosen item does.
    plat::PopupMenu BuildPopupMenu() const;
    void Command(std::uint32_t id);

private:
    void PaintSpectrum(plat::DrawContext& dc);
    void PaintCepstrum(plat::DrawContext& dc);
    // The dotted cursor at x and its label, right-aligned at the top.
    void PaintCursor(plat::DrawContext& dc, int x, const std::string& label);

    TPowerCorr& owner_;
    bool cepstrum_ = false;
    bool dragging_ = false;
    int cursorX_ = 0;
    int previousX_ = 0;
    int cursorBin_ = 0;
    plat::Rect labelArea_{};
    plat::Rect strip_{};
};
