// The progress pop-up of long operations (scanning, converting and loading
// click files, the event database): caption "Velmora Click" unless given,
// a line of text and a bar over a range (0 to 100 until set). The process
// holds at most one, made on the first ShowProgress and deleted by
// CloseProgress.
//
// Code below the application (the click-file scan) reaches it through the
// progress seam: InstallProgressInfo() routes plat::progress() here.
//
// Threads: GUI thread only. The callers block the GUI thread while they
// work: a new text is shown at once, a new position as the pop-up's bar
// moves (ProgressPopup.h: at most every 100 ms, keeping the program's
// windows answering the window system meanwhile).
#pragma once
#include "platform/core/Message.h"
#include "platform/core/Seams.h"

#include <memory>
#include <string>

namespace plat {
class ProgressPopup;
}

class TProgressInfo {
public:
    // Caption empty: "Velmora Click". Shown at once.
    TProgressInfo(plat::WindowHandle owner, const std::string& caption, const std::string& text, int position,
                  int maximum, int minimum);
    ~TProgressInfo();
    TProgressInfo(const TProgressInfo&) = delete;
    TProgressInfo& operator=(const TProgressInfo&) = delete;

    void SetRange(int minimum, int maximum);
    void SetPosition(int position);
    void SetText(const std::string& text);
    void Show();

    const std::string& Caption() const { return caption_; }
    const std::string& Text() const { return text_; }
    int Position() const { return position_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    // Where the bar stands, 0..100.
    int Percent() const;
    bool IsShown() const;

private:
    void Refresh();

    std::unique_ptr<plat::ProgressPopup> popup_;
    std::string caption_;
    std::string text_;
    int minimum_ = 0, maximum_ = 100, position_ = 0;
};

// First use makes the pop-up with caption, range, text and position; later
// calls keep its caption and set the range. Then it is shown with the
// position and text.
void ShowProgress(plat::WindowHandle parent, int minimum, int maximum, int position, const std::string& text = {},
                  const std::string& caption = {});
// With a pop-up: the position, and the text when one is given.
void SetProgress(int position, const std::string& text = {});
// Deletes the pop-up when there is one.
void CloseProgress();
// The pop-up, or null.
TProgressInfo* CurrentProgressInfo();

// Makes plat::progress() show this pop-up (range 0 to 100); the
// application calls it once at start-up, after the toolkit's application
// exists. Returns what was installed before.
std::shared_ptr<plat::ProgressSink> InstallProgressInfo();
