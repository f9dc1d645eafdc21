// The progress pop-up of long operations: a small modeless window with a
// caption, a line of text and a bar from 0 to 100 percent.
//
// The GUI thread is busy in the operation while the pop-up shows, so on
// that thread the pop-up paints itself and keeps the program's windows
// answering the window system: show() paints at once; set() does so at
// most every 100 ms, then hands the window system's events to the toolkit
// (no user input, and the program's posted messages wait) and paints the
// bar when its percentage changed. Windows asked to close in the meantime,
// by the window system or by the toolkit quitting, stay open until the
// pop-up closes and are then asked again, so that no window goes away
// under the busy operation. Once it has gone, the window that was active
// when it came is active again.
//
// Threads: any thread; calls from other threads are carried out on the GUI
// thread, in order (a set() of the percentage already asked for is
// dropped). Destroy on the GUI thread.
#pragma once
#include "platform/core/Seams.h"

#include <cstdint>
#include <memory>

namespace plat {

class ProgressPopup : public ProgressSink {
public:
    // The least time between two updates of a busy pop-up.
    static constexpr std::uint32_t kUpdateMs = 100;

    ProgressPopup();
    ~ProgressPopup() override;

    void show(const std::string& caption, const std::string& text) override;
    // Shown with the bar at that percentage.
    void show(const std::string& caption, const std::string& text, int percent);
    void set(int percent) override;
    void close() override;
    // Paints the pop-up at once (for changes other than the bar's).
    void repaintNow();

    // GUI thread: what the pop-up shows now (for tests).
    bool isShown() const;
    int percent() const;
    std::string text() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace plat
