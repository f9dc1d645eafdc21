// The progress pop-up of long operations: a small modeless window with a
// caption, a line of text and a bar from 0 to 100 percent.
//
// Threads: any thread; calls from other threads are carried out on the GUI
// thread, in order. Destroy on the GUI thread.
#pragma once
#include "platform/core/Seams.h"

#include <memory>

namespace plat {

class ProgressPopup : public ProgressSink {
public:
    ProgressPopup();
    ~ProgressPopup() override;

    void show(const std::string& caption, const std::string& text) override;
    void set(int percent) override;
    void close() override;
    // On the GUI thread show() and set() paint the pop-up at once, since a
    // thread that reports progress is too busy to run its loop; repaintNow()
    // does the same for other changes. No other event is handled.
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
