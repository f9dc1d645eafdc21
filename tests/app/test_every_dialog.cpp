// Every dialog, property sheet and form the main menu opens, in one run of
// the program: each is closed by OK, by Cancel and by Escape, and then the
// next one opens. Under AddressSanitizer a window part that is written
// after it was freed, or freed twice, ends the run here. Also the detection
// settings sheet, whose tab bar shows every page's whole name.
#include "AppTestSupport.h"

#include "acquisition/windows/DetectionSheet.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Way { Ok, Cancel, Escape };

const char* NameOf(Way way)
{
    static const char* const names[] = {"OK", "Cancel", "Escape"};
    return names[static_cast<int>(way)];
}

QPushButton* Button(QWidget* window, const std::function<bool(QPushButton*)>& wanted)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled() && wanted(button))
            return button;
    return nullptr;
}

// Closes each modal window as soon as it shows, as a user would: by its
// default button, by its "Cancel" button or by the Escape key. A window
// still open after that is counted as a refusal and closed by Escape.
class ModalCloser {
public:
    ModalCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    void CloseBy(Way way) { way_ = way; }

    std::vector<std::string> closed;   // the captions, in order
    std::vector<std::string> refused;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const std::string caption = modal->windowTitle().toStdString();
        if (modal == pressed_) {
            refused.push_back(caption);
            PressEscape(modal);
            return;
        }
        pressed_ = modal;
        closed.push_back(caption);
        QPushButton* button = nullptr;
        if (way_ == Way::Ok)
            button = Button(modal, [](QPushButton* b) { return b->isDefault(); });
        else if (way_ == Way::Cancel)
            button = Button(modal, [](QPushButton* b) { return b->text().remove('&') == "Cancel"; });
        if (button)
            button->click();
        else
            PressEscape(modal);
    }
    static void PressEscape(QWidget* modal)
    {
        QWidget* focus = modal->focusWidget() ? modal->focusWidget() : modal;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &escape);
    }

    QTimer timer_;
    Way way_ = Way::Ok;
    QPointer<QWidget> pressed_;
};

// The whole of every tab is shown: the bar holds them all side by side and
// its scroll arrows are hidden.
void ExpectEveryTabWhole(QWidget* window)
{
    QTabBar* bar = window->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    const int needed = bar->sizeHint().width();   // every tab at its full width
    EXPECT_GE(bar->width(), needed) << "tabs need " << needed << " pixels";
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
    for (QToolButton* arrow : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(arrow->isVisible()) << "a scroll arrow is shown";
}

class EveryDialog : public AppFixture {
protected:
    void TearDown() override
    {
        ResetAllSettings();
        AppFixture::TearDown();
    }
};

TEST_F(EveryDialog, EachOpensAndClosesByOkCancelAndEscapeAndTheNextOpens)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    plat::Frame& frame = *app->MainFrame();
    // A click file with a section, for the section dialogs.
    ASSERT_TRUE(NewClickFileAtHome(client));
    client.StartSection();
    ASSERT_EQ(SectionCount(), 1u);

    // The menu's commands that open a dialog, a sheet or a form, and the
    // caption it shows. The other items start work, answer through message
    // boxes or file dialogs, or open forms that the program does not have.
    const struct {
        std::uint32_t id;
        const char* caption;
        bool hasCancel;
    } dialogs[] = {
        {14, "Options", true},
        {31, "Wav File Location", true},
        {10, "Select file section", true},
        {13, "Change Section Times", true},
        {53, "Setup Input Device", true},
        {55, "Triggering and Click Detection", true},
        {54, "Noise reduction", true},
        {58, "Pre filter to run on data before click triggering and before click storage", true},
        {57, "Filter to run on data before trigger and optionally storage", true},
        {82, "Offline Filtering and FFT's", true},
        {160, "Plaback Gain", true},
        {159, "Choose Mixer and Recorder devices", true},
        {139, "Manual Tracking", true},
        {24482, "About Velmora Click", false},
    };
    ModalCloser closer;
    for (const auto& dialog : dialogs) {
        for (Way way : {Way::Ok, Way::Cancel, Way::Escape}) {
            if (way == Way::Cancel && !dialog.hasCancel)
                continue;
            SCOPED_TRACE(std::to_string(dialog.id) + " closed by " + NameOf(way));
            closer.closed.clear();
            closer.CloseBy(way);
            ASSERT_TRUE(frame.chooseCommand(dialog.id));
            EXPECT_TRUE(RunUntil(*app, [&] { return !closer.closed.empty() && !QApplication::activeModalWidget(); }));
            EXPECT_EQ(closer.closed, std::vector<std::string>{dialog.caption});
        }
    }
    EXPECT_EQ(closer.refused, std::vector<std::string>{});
    EXPECT_TRUE(g_ClickFile) << "the program is still whole";

    EXPECT_TRUE(DiscardClickFile(client));
}

TEST_F(EveryDialog, DetectionSettingsSheetShowsEveryTabWhole)
{
    auto app = StartApp();
    AnalParmsSheet sheet(app->MainFrame()->handle());
    sheet.Sheet().showModeless();
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Triggering and Click Detection")
            window = w;
    ASSERT_NE(window, nullptr);
    ExpectEveryTabWhole(window);
    EXPECT_TRUE(window->grab().save(QString(VELMORA_BUILD_DIR) + "/app_detection_settings_sheet.png"));
    sheet.Sheet().pressButton(plat::IDCANCEL);
}

} // namespace
