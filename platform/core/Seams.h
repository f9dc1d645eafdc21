// Services that lower layers call and the GUI (or a test) provides: message
// boxes, the progress pop-up, the application mode and the file and colour
// dialogs. Until the GUI installs its own, headless defaults answer: message
// boxes give their default button, file and colour dialogs are cancelled.
//
// Tests install a script (ScriptedAnswers) that records every message box's
// caption and text and answers boxes, file and colour dialogs from queues. For tests
// that run the real program, $VELMORA_SCRIPTED_ANSWERS names a file of answers
// (see ScriptedAnswers::loadFile).
#pragma once
#include "platform/core/BoxMessage.h"
#include "platform/core/Message.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Message-box styles and answers, with their usual numbers.
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5,
    MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The answer a box gives when nobody chooses: its default button.
int defaultAnswer(unsigned style);

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string folder;          // initial folder
    std::string fileName;        // initial name
    std::string filter;          // "Click files (*.clk)|*.clk|All files (*.*)|*.*"
    std::string defaultExtension;
    bool pickFolder = false;     // choose a folder instead of a file
    bool newName = false;        // an open dialog that also takes a file that does not exist yet
};

// The colour dialog: the colour it opens with and its 16 custom colours, as
// 0x00BBGGRR values; the dialog leaves the custom colours as the user left them.
struct ColourRequest {
    std::uint32_t initial = 0;
    std::array<std::uint32_t, 16> custom{};
};

class UiServices {
public:
    virtual ~UiServices() = default;
    // From a worker thread the box must not block that thread: it is shown
    // on the GUI thread and the worker gets defaultAnswer(style).
    virtual int messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                           unsigned style) = 0;
    virtual std::optional<std::string> fileDialog(WindowHandle owner, const FileDialogRequest& request) = 0;
    // The chosen colour, nothing when cancelled (what services without a
    // dialog of their own give).
    virtual std::optional<std::uint32_t> colourDialog(WindowHandle owner, ColourRequest& request)
    {
        (void)owner;
        (void)request;
        return std::nullopt;
    }
};

// Records and answers; also used as the headless default. Any thread.
class ScriptedAnswers : public UiServices {
public:
    struct Shown {
        std::string caption, text;
        unsigned style = 0;
    };
    // Takes the log file from $VELMORA_SCRIPTED_LOG.
    ScriptedAnswers();
    int messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style) override;
    std::optional<std::string> fileDialog(WindowHandle owner, const FileDialogRequest& request) override;
    std::optional<std::uint32_t> colourDialog(WindowHandle owner, ColourRequest& request) override;

    void answerBox(int answer);                          // next box's answer
    void answerFile(std::optional<std::string> path);    // next file dialog (nullopt cancels)
    void answerColour(std::optional<std::uint32_t> colour);   // next colour dialog (nullopt cancels)
    std::vector<Shown> shown() const;
    std::vector<FileDialogRequest> fileRequests() const;
    std::vector<ColourRequest> colourRequests() const;
    void clear();

    // File format: one answer a line, "box <number|ok|cancel|yes|no|retry|abort|ignore>",
    // "file <path>" or "file-cancel"; '#' starts a comment. Shown boxes are
    // appended to $VELMORA_SCRIPTED_LOG when set, as "caption<TAB>text" lines
    // (backslash, tab and line breaks inside written as \\, \t, \n, \r).
    // A file with a line it cannot read loads nothing and gives false.
    bool loadFile(const std::string& path);

private:
    mutable std::mutex mutex_;
    std::deque<int> boxAnswers_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::deque<std::optional<std::uint32_t>> colourAnswers_;
    std::vector<Shown> shown_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<ColourRequest> colourRequests_;
    std::string logPath_;
};

// The installed services (a headless ScriptedAnswers until replaced; when
// $VELMORA_SCRIPTED_ANSWERS is set it is loaded into that default). Installing
// null restores that default; the previous services are returned.
// Any thread; messageBox() and fileDialog() keep the services alive while
// they run, whereas a reference from uiServices() is only good while installed.
UiServices& uiServices();
std::shared_ptr<UiServices> installUiServices(std::shared_ptr<UiServices> services);

int messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
               unsigned style = MB_OK);

// Shows the box; its answer.
int messageBox(WindowHandle owner, const BoxMessage& box);
// Shows each box in turn.
void messageBoxes(WindowHandle owner, const BoxMessages& boxes);
// Shows the boxes and gives the value.
template <class T>
T messageBoxes(WindowHandle owner, WithBoxes<T> made)
{
    messageBoxes(owner, made.boxes);
    return std::move(made.value);
}
// An asker that shows each box as a message box over owner.
BoxAsker boxesOver(WindowHandle owner);

std::optional<std::string> fileDialog(WindowHandle owner, const FileDialogRequest& request);
std::optional<std::uint32_t> colourDialog(WindowHandle owner, ColourRequest& request);

// The progress pop-up of long operations. The GUI installs its own; the
// default does nothing.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void show(const std::string& caption, const std::string& text) = 0;
    virtual void set(int percent) = 0;
    virtual void close() = 0;
};
ProgressSink& progress();
std::shared_ptr<ProgressSink> installProgress(std::shared_ptr<ProgressSink> sink);

// The application mode as the application object holds it (1, "Idle", until
// the application installs its own accessor). Read from the GUI thread.
int applicationMode();
void installApplicationMode(std::function<int()> accessor);

} // namespace plat
