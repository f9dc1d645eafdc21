// The cross-correlation window "Cross Correlation", opened from the click
// waveform window's pane on two marked segments of the shown click. It
// correlates them in the frequency domain at once (XCorrCompute.h), shows
// the two band-limited segments aligned at the cursor lag (XCPlot1) and the
// normalised correlation function with its cursor (XCPlot2), reads out
// value, lag and bearing at the maximum, the minimum and the cursor, and
// "Store" writes the cursor lag back into the click: a delay between the
// channels where the lag gives a bearing, else an inter-pulse interval.
//
// The window works on copies taken when it opened; the click itself is
// found again as the same record whenever it is needed. At most one
// exists; g_XCorrWindow points to it while it does, and it is the display
// window of kind CrossCorrelation.
//
// Threads: GUI thread only.
#pragma once
#include "app/SonadexMDIChild.h"
#include "display/XCorrCompute.h"
#include "display/XCorrRequest.h"
#include "model/CommandIds.h"
#include "platform/gdi/FontStyle.h"
#include "platform/gdi/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class ChildControls;
class DrawContext;
class PaintWindow;
}
class ClickPlot;
class DisplayClientArea;
class XCPlot1;
class XCPlot2;

// The variable-pitch font of the window's texts and its plots' titles.
plat::FontStyle XCorrTextFont();

// The plot layout of a client area of this size.
struct XCorrLayout {
    static constexpr int kLeft = 30, kRight = 10, kTop = 52, kBottom = 90, kGap = 30;
    int width = 0;     // W
    int height = 0;    // h; at most 0 leaves no room for the plots
    plat::Rect upper{};        // the segment plot's area
    plat::Rect lower{};        // the correlation plot's area
    plat::Rect segmentPlot{};  // XCPlot1, one pixel inside the upper area
    bool HasPlots() const { return width > 0 && height > 0; }
};
XCorrLayout XCorrLayoutFor(int clientWidth, int clientHeight);

class XCorrWin : public TSonadexMDIChild {
public:
    // Makes the window in the MDI client of the pane's waveform window;
    // g_XCorrWindow.
    static XCorrWin* Open(const XCorrRequest& request, ClickPlot& pane);
    XCorrWin(plat::MdiClient& client, const XCorrRequest& request, ClickPlot& pane, const std::string& title);
    ~XCorrWin() override;

    // Destroyed now by its client.
    void Destroy();
    // The next window opens where the first of the run does (for tests).
    static void ForgetPlace();
    // The pane is going: the window goes without telling it.
    void ForgetPane() { pane_ = nullptr; }

    // --- commands ----------------------------------------------------------------
    void CmCursorToMax();
    void CmCursorToMin();
    void CmRedrawPlot();
    void Store();
    // A mouse point of the correlation plot's client area.
    void SetCursor(plat::Point point);

    void Layout();
    void Paint(plat::DrawContext& dc);

    // --- what the plots and the readings read ---------------------------------
    int N() const { return result_.size.length; }
    // The client width that shows every readout row whole.
    int ReadoutWidth() const;
    const std::array<std::vector<FComplex>, 2>& Series() const { return result_.series; }
    const std::vector<float>& Function() const { return result_.function; }
    const CursorShifts& Shifts() const { return shifts_; }
    int CursorLag() const { return shifts_.Lag(); }
    bool Inverted() const;
    double PixelsPerUnit() const { return pixelsPerUnit_; }
    const XCorrLayout& GetLayout() const { return layout_; }
    const XCorrResult& Result() const { return result_; }
    int Offset() const { return offset_; }
    int LagAtMax() const { return result_.maxIndex - N() / 2 - offset_; }
    int LagAtMin() const { return result_.minIndex - N() / 2 - offset_; }
    double BearingAtMax() const { return bearingAtMax_; }
    // The bearing of the cursor lag, 0 for none.
    double CursorBearing() const;
    // The three reading rows' values.
    std::string MaxText() const;
    std::string MinText() const;
    std::string CursorText() const;
    const XCorrRequest& Request() const { return request_; }
    plat::ChildControls& Controls() const { return *controls_; }
    XCPlot1& SegmentPlot() const { return *plot1_; }
    XCPlot2& CorrelationPlot() const { return *plot2_; }
    plat::PaintWindow& Client() const;

private:
    // The bearing of a lag already reduced by O; 0 for two segments on one channel.
    double BearingOfLag(int lag) const;
    void MoveCursor(double p);
    // The cursor onto an index of the correlation function, both plots redrawn.
    void CursorToIndex(int index);
    void InstallCommands();

    DisplayClientArea* client_;
    XCorrRequest request_;
    ClickPlot* pane_;
    std::int32_t differenceDelay_ = 0;
    int offset_ = 0;
    XCorrResult result_;
    double bearingAtMax_ = 0.0;
    double p_ = 0.0;
    CursorShifts shifts_{};
    std::optional<int> lagShown_;
    bool firstPaint_ = true;
    XCorrLayout layout_{};
    XCorrScale scale_{};
    double pixelsPerUnit_ = 0.0;
    plat::Rect cursorRow_{};
    std::array<plat::Rect, 2> placed_{};   // where the two plots were put last
    std::unique_ptr<plat::ChildControls> controls_;
    std::unique_ptr<XCPlot1> plot1_;
    std::unique_ptr<XCPlot2> plot2_;
};

extern XCorrWin* g_XCorrWindow;
