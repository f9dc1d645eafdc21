// "Individual Click Identification..." (command 87) in the program: the
// operator adds a click type and moves it to the top, then OK; both copies
// of "SDXClickID.ini" hold the new order, and a click that both types
// accept is classified by the one now first; OK has the display drawn anew;
// "Edit" opens a Matlab classifier function's file in an editor.
#include "AppTestSupport.h"
#include "TextOutputTestSupport.h"

#include "app/DisplayWindows.h"
#include "app/SonadexMDIClient.h"
#include "identification/ClickClassifier.h"
#include "session/ClickIdFile.h"
#include "identification/ClickIdForm.h"
#include "session/ClickIdNormal.h"
#include "session/ClickIdSettings.h"
#include "model/CommandIds.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/files/IniFile.h"
#include "platform/ui/Frame.h"
#include "tests/platform_core/ScratchFolder.h"
#include "tests/support/DialogKeys.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/ModalDialogAnswer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dialogkeys::Button;
using dialogkeys::PressKey;
using testing_core::ScopedEnv;

class ClickIdentificationProgram : public AppFixture {
protected:
    void TearDown() override
    {
        TClickIdentification::SetTypeEditor({});
        if (g_ClickIdSettings == &settings_)
            g_ClickIdSettings = saved_;
        ResetAllSettings();
        AppFixture::TearDown();
    }

    TClickIdSettings settings_{TClickIdSettings::NoFiles{}};
    TClickIdSettings* saved_ = nullptr;
};

void Press(QWidget* window, const char* text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == text) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text;
}

TEST_F(ClickIdentificationProgram, ANewTypeMovedFirstIsSavedAndClassifiesFirst)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_TRUE(NewClickFileAtHome(client));

    // One energy-band type that takes every click.
    saved_ = std::exchange(g_ClickIdSettings, &settings_);
    auto first = std::make_shared<TClickIdNormal>();
    first->Type = "Any click";
    first->Code = 1;
    first->cutSelection = 0;
    settings_.normalTypes.push_back(first);
    TClickIdentification::SetTypeEditor([](plat::WindowHandle, TClickIdNormal& type) {
        type.Type = "Everything else";
        type.cutSelection = 0;
        return true;
    });

    textout::ModalAnswers answers({"Ok"});
    answers.before = [](QWidget* form) {
        Press(form, "New");
        QTreeWidget* list = form->findChild<QTreeWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        list->setCurrentItem(list->topLevelItem(1));
        Press(form, "Up");
    };
    app->MainFrame()->updateCommands();
    ASSERT_TRUE(app->MainFrame()->chooseCommand(87));
    EXPECT_TRUE(RunUntil(*app, [&] { return !answers.titles.empty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(answers.titles, std::vector<std::string>{"Individual Click Identificiation"});

    ASSERT_EQ(settings_.normalTypes.size(), 2u);
    EXPECT_EQ(settings_.normalTypes[0]->Type, "Everything else");
    EXPECT_EQ(settings_.normalTypes[0]->Code, 2);
    // Both copies, read back into fresh settings, hold the new order.
    const std::filesystem::path copies[] = {GlobalClickIdFileName(), LocalClickIdFileName()};
    EXPECT_NE(copies[0], copies[1]);
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.string());
        TClickIdSettings read{TClickIdSettings::NoFiles{}};
        ASSERT_TRUE(read.ReadFile(copy));
        ASSERT_EQ(read.normalTypes.size(), 2u);
        EXPECT_EQ(read.normalTypes[0]->Type, "Everything else");
        EXPECT_EQ(read.normalTypes[1]->Type, "Any click");
    }
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 64; ++i) {
        frames.push_back(static_cast<std::int16_t>(i % 8 < 4 ? 3000 : -3000));
        frames.push_back(static_cast<std::int16_t>(i % 8 < 4 ? -3000 : 3000));
    }
    NewClick open;
    open.Set(frames.data(), 1000);
    auto click = open.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), 64, 3, 1);
    EXPECT_EQ(ClassifyByScheme(settings_, *click), 2);

    g_ClickIdSettings = saved_;
    EXPECT_TRUE(DiscardClickFile(client));
}

// The display's colours, symbols and legend follow the types at once: OK
// asks it to draw anew, Cancel does not.
class RedrawLog : public DisplayWindowServices {
public:
    void BearingRedraw(bool alsoPane) override { redraws += alsoPane ? 1 : 0; }
    int redraws = 0;
};

TEST_F(ClickIdentificationProgram, OkRedrawsTheDisplayAndCancelDoesNot)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_TRUE(NewClickFileAtHome(client));
    saved_ = std::exchange(g_ClickIdSettings, &settings_);
    auto log = std::make_shared<RedrawLog>();
    const auto previous = installDisplayWindowServices(log);
    for (const char* button : {"Cancel", "Ok"}) {
        SCOPED_TRACE(button);
        textout::ModalAnswers answers({button});
        app->MainFrame()->updateCommands();
        ASSERT_TRUE(app->MainFrame()->chooseCommand(87));
        EXPECT_TRUE(RunUntil(*app, [&] { return !answers.titles.empty() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(log->redraws, std::string(button) == "Ok" ? 1 : 0);
    }
    installDisplayWindowServices(previous);
    g_ClickIdSettings = saved_;
    EXPECT_TRUE(DiscardClickFile(client));
}

void WriteScript(const fs::path& path, const std::string& body)
{
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

// "Edit" of an "External Matlab Function": the function's file opens in
// the editor the desktop names for it, else in $VISUAL or $EDITOR in a
// terminal; when neither can be started the user is told, with the file's
// path, also after the form has closed. Scripts on the path stand in for
// the desktop's opener, the terminal and the editor.
TEST_F(ClickIdentificationProgram, EditOpensTheMatlabFunctionInAnEditorOrSaysWhyNot)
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
            RunUntil(*app, [] { return false; }, std::chrono::milliseconds(300));
            EXPECT_EQ(Shown().size(), boxes) << "nothing to tell";
        } else {
            ASSERT_TRUE(RunUntil(*app, [&] { return Shown().size() > boxes; }, std::chrono::seconds(20)));
            EXPECT_NE(Shown().back().find(function.string()), std::string::npos) << Shown().back();
            EXPECT_FALSE(fs::exists(noted));
        }
    }
}

} // namespace
