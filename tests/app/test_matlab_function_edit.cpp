// "Edit" of the Matlab classifier function in "Individual Click
// Identification...": the function's file opens in the editor the desktop
// names for it, else in $VISUAL or $EDITOR in a terminal; when neither can
// be started the user is told, with the file's path, also after the form
// has closed. Scripts on the path stand in for the desktop's opener, the
// terminal and the editor.
#include "AppTestSupport.h"

#include "model/CommandIds.h"
#include "session/ClickIdSettings.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/ModalDialogAnswer.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QWindow>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>

// The toolkit's entry for a key from the desktop.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autoRepeat = false, ushort count = 1);

namespace {

namespace fs = std::filesystem;

// A key pressed and released with the focus on `widget`, as the desktop
// delivers it to the widget's window.
void PressKey(QWidget& widget, int key)
{
    widget.setFocus();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(widget.window()->windowHandle(), type, key, Qt::NoModifier);
}

// An environment variable set (or unset) while the object lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

void WriteScript(const fs::path& path, const std::string& body)
{
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

QPushButton* Button(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove('&') == text)
            return button;
    return nullptr;
}

class MatlabFunctionEdit : public AppFixture {
protected:
    void TearDown() override
    {
        if (g_ClickIdSettings == &settings_)
            g_ClickIdSettings = saved_;
        ResetAllSettings();
        AppFixture::TearDown();
    }

    TClickIdSettings settings_{TClickIdSettings::NoFiles{}};
    TClickIdSettings* saved_ = nullptr;
};

TEST_F(MatlabFunctionEdit, OpensTheFileInAnEditorOrSaysWhyNot)
{
    auto app = StartApp();
    saved_ = std::exchange(g_ClickIdSettings, &settings_);
    // A folder with a blank in its name: the file reaches the editor whole.
    const fs::path function = home_ / "user functions" / "classify.m";
    fs::create_directories(function.parent_path());
    std::ofstream(function) << "function type = classify(request, wave)\ntype = 0;\n";
    settings_.matlabFunctionPath = function.string();

    const fs::path programs = home_ / "programs";
    const fs::path noted = home_ / "opened.txt";
    // Each stand-in notes the file it was given (written whole, then moved
    // into place) and ends well; a failing opener ends as xdg-open does
    // without an application for the file.
    const std::string note = "printf '%s\\n' \"$1\" > '" + noted.string() + ".part' && /bin/mv '" + noted.string() +
                             ".part' '" + noted.string() + "'\n";
    const std::string editor = (home_ / "editor").string();
    WriteScript(editor, note);
    const struct {
        const char* what;
        std::optional<std::string> opener;     // the xdg-open script, none for no opener
        bool terminal;                         // an x-terminal-emulator that runs what follows -e
        std::optional<std::string> visual;
        bool opens;                            // else the user is told
    } cases[] = {
        {"the desktop's editor", note, false, std::nullopt, true},
        {"no editor for the file: $VISUAL in a terminal", "exit 3\n", true, editor, true},
        {"no editor for the file, none named", "exit 3\n", true, std::nullopt, false},
        {"no opener, no terminal", std::nullopt, false, editor, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(programs);
        fs::create_directories(programs);
        fs::remove(noted);
        if (c.opener)
            WriteScript(programs / "xdg-open", *c.opener);
        if (c.terminal)
            WriteScript(programs / "x-terminal-emulator", "[ \"$1\" = -e ] && shift\nexec \"$@\"\n");
        const ScopedEnv path("PATH", programs.string());
        const ScopedEnv visual("VISUAL", c.visual);
        const ScopedEnv editorVariable("EDITOR", std::nullopt);
        const std::size_t boxes = Shown().size();

        // "External Matlab Function" chosen, Edit, and the form closed at once.
        bool edited = false;
        const ModalDialogAnswer<QDialog> answer([&](QDialog& form) {
            auto* scheme = form.findChild<QComboBox*>();
            QPushButton* edit = Button(form, "Edit");
            QPushButton* cancel = Button(form, "Cancel");
            if (edited || !scheme || !edit || !cancel)
                return;
            edited = true;
            PressKey(*scheme, Qt::Key_Home);
            for (int i = 0; i < scheme->count() && scheme->currentText() != "External Matlab Function"; ++i)
                PressKey(*scheme, Qt::Key_Down);
            PressKey(*edit, Qt::Key_Space);
            PressKey(*cancel, Qt::Key_Space);
        });
        QMainWindow* window = mainmenu::MainWindowWidget();
        ASSERT_TRUE(window);
        ASSERT_TRUE(mainmenu::Choose(*window, "&Analysis", CmClickIdentificationId));
        ASSERT_TRUE(RunUntil(*app, [&] { return edited && !QApplication::activeModalWidget(); }));

        if (c.opens) {
            ASSERT_TRUE(RunUntil(*app, [&] { return fs::exists(noted); }, std::chrono::seconds(20)));
            std::string opened;
            std::getline(std::ifstream(noted), opened);
            EXPECT_EQ(opened, function.string());
            // A failure would have been told by now.
            RunUntil(*app, [] { return false; }, std::chrono::milliseconds(300));
            EXPECT_EQ(Shown().size(), boxes);
        } else {
            ASSERT_TRUE(RunUntil(*app, [&] { return Shown().size() > boxes; }, std::chrono::seconds(20)));
            EXPECT_NE(Shown().back().find(function.string()), std::string::npos) << Shown().back();
            EXPECT_FALSE(fs::exists(noted));
        }
    }
}

} // namespace
