// "Individual Click Identification..." (command 87) in the program: the
// operator adds a click type and moves it to the top, then OK; both copies
// of "SDXClickID.ini" hold the new order, and a click that both types
// accept is classified by the one now first; OK has the display drawn anew.
#include "AppTestSupport.h"
#include "TextOutputTestSupport.h"

#include "app/DisplayWindows.h"
#include "app/SonadexMDIClient.h"
#include "identification/ClickClassifier.h"
#include "session/ClickIdFile.h"
#include "identification/ClickIdForm.h"
#include "session/ClickIdNormal.h"
#include "session/ClickIdSettings.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/files/IniFile.h"
#include "platform/ui/Frame.h"

#include <QAbstractButton>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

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

} // namespace
