// The event database in the running program, as the tests of the program
// drive it: a fixture with the text output fixtures' click files, the
// database chosen in "Storage Options", clicks marked with the mouse and
// labelled through the forms, the program closed as the desktop closes it,
// and queries on the database file.
#pragma once
#include "tests/support/EffortTestSupport.h"
#include "TextOutputTestSupport.h"

#include "display/BTPlot.h"
#include "display/Zoom.h"
#include "identification/LabelClicksForm.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "session/EventDatabase.h"
#include "session/OdbcSession.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace evdb {

namespace fs = std::filesystem;

// The first column of every row of a query on a database file.
inline std::vector<std::string> Column(const fs::path& database, const std::string& sql)
{
    OdbcConnection connection(LinkedOdbc());
    connection.Allocate(true);
    EXPECT_TRUE(connection.Connect("DRIVER={SQLite3};Database=" + database.string())) << database;
    OdbcStatement statement(connection);
    EXPECT_TRUE(statement.ExecuteDirect(sql)) << sql;
    std::vector<std::string> values;
    while (statement.Fetch())
        values.push_back(statement.Text(1));
    return values;
}

inline void Press(QWidget* form, const std::string& text)
{
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
        if (button->text().toStdString() == text) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text;
}

// The mouse and the keys as the desktop hands them over: posted to the
// widget under the pointer or with the focus, handled by the loop after
// what waits already.
inline void PostMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QCoreApplication::postEvent(&widget, new QMouseEvent(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button,
                                                         held, Qt::NoModifier));
}

inline void PostDrag(QWidget& widget, QPoint from, QPoint to)
{
    PostMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    PostMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    PostMouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
    PostMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

inline void PostText(QWidget& widget, const QString& text)
{
    for (const QChar c : text) {
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
        QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
    }
}

// Labels the marked clicks into a new event as a user does, each step once
// the toolkit has handled the one before: "New Event" in "Label Click(s)",
// then in "New Event" Tab until the comment box has the focus, the comment
// typed to the focused widget, and "Ok" once the box holds it.
class LabelIntoNewEvent {
public:
    explicit LabelIntoNewEvent(QString comment) : comment_(std::move(comment))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    bool Done() const { return pressedOk_; }

private:
    static void Press(QWidget& window, const QString& text)
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (button->text() == text && button->isVisible())
                return (void)QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        ADD_FAILURE() << "no button " << text.toStdString();
    }
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal->windowTitle() == "Label Click(s)" && !pressedNew_) {
            pressedNew_ = true;
            Press(*modal, "New Event");
            return;
        }
        auto* box = modal->windowTitle() == "New Event" ? modal->findChild<QPlainTextEdit*>() : nullptr;
        QWidget* focus = QApplication::focusWidget();
        if (!box || !focus || pressedOk_)
            return;
        if (focus != box && !typed_) {
            // One Tab at a time, each after the last has moved the focus;
            // a form whose box the Tabs never reach is left to time out.
            if (focus != lastFocus_ && tabs_ < 20) {
                lastFocus_ = focus;
                ++tabs_;
                QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
                QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
            }
        } else if (!typed_) {
            typed_ = true;
            PostText(*focus, comment_);
        } else if (box->toPlainText() == comment_) {
            pressedOk_ = true;
            Press(*modal, "Ok");
        }
    }

    QString comment_;
    bool pressedNew_ = false, typed_ = false, pressedOk_ = false;
    QWidget* lastFocus_ = nullptr;
    int tabs_ = 0;
    QTimer timer_;
};

class EventDatabaseProgram : public textout::TextOutputApp {
protected:
    void SetUp() override
    {
        textout::TextOutputApp::SetUp();
        effort_test::ConfigureOdbc(home_ / "odbc");
        clickFile_ = data_ / "textout.clk";
    }
    void TearDown() override
    {
        if (app_ && g_ClickFile)
            Client().CloseClickFile();
        CloseOfflineDatabase();
        g_EventStorageParams = EventStorageParams{};
        textout::TextOutputApp::TearDown();
    }

    // "Storage Options" from the menu: database storage switched on, a new
    // file made with "Browse / Create New", "Store in Database", Ok.
    std::vector<std::string> ChooseNewDatabase(const fs::path& database)
    {
        answers_->answerFile(database.string());
        answers_->answerBox(plat::IDYES);
        textout::ModalAnswers modal({"Ok"});
        modal.before = [](QWidget* form) {
            Press(form, "Enable Database Storage");
            Press(form, "Browse / Create New");
            Press(form, "Store in Database");
            const fs::path png = fs::path(VELMORA_BUILD_DIR) / "storage_options_new_database.png";
            EXPECT_TRUE(form->grab().save(QString::fromStdString(png.string())));
        };
        Client().CmEventStorage();
        return modal.titles;
    }

    // "Storage Options" again: database storage switched on first when
    // asked, an existing file picked with "Browse / Create New" and "Store in
    // Database"; Cancel when Ok is refused.
    void ChooseExistingDatabase(const fs::path& database, bool enable = false)
    {
        answers_->answerFile(database.string());
        textout::ModalAnswers modal({""});
        modal.before = [enable](QWidget* form) {
            if (enable)
                Press(form, "Enable Database Storage");
            Press(form, "Browse / Create New");
            Press(form, "Store in Database");
            Press(form, "Ok");
            if (form->isVisible())
                Press(form, "Cancel");
        };
        Client().CmEventStorage();
    }
    // What the tool bar, the label dialog and the event manager say of the
    // storage: "file" or "database" each.
    std::vector<std::string> StorageShown()
    {
        const plat::Frame* frame = app_->MainFrame();
        const bool file = frame->isCommandChecked(19), database = frame->isCommandChecked(20);
        std::vector<std::string> shown{file == database ? "both" : file ? "file" : "database"};
        for (const bool manager : {false, true}) {
            TOfflineEvent* none = nullptr;
            std::uint16_t flags = 0;
            TLabelClicks form(Client().handle(), &flags, &none, manager);
            form.FormCreate();
            const std::string where = form.text(TLabelClicks::store_where);
            shown.push_back(where == "Internal .clk file storage" ? "file" : where == "External database storage"
                                                                              ? "database"
                                                                              : where);
        }
        return shown;
    }
    // The first clicks in memory, oldest first.
    static std::vector<OldClick*> FirstClicks(std::size_t n)
    {
        std::vector<OldClick*> clicks;
        for (OldClick* click = OldClick::Oldest(); click && clicks.size() < n; click = click->Newer())
            clicks.push_back(click);
        return clicks;
    }
    // A new event of the kind with the clicks in it, as labelling makes it.
    static TOfflineEvent* Label(std::uint32_t kind, std::uint32_t id, const std::vector<OldClick*>& clicks)
    {
        TOfflineEventInfo info;
        info.Id = id;
        info.Colour = 4;
        info.Species = "Pm";
        auto* event = new TOfflineEvent(kind, info);
        for (OldClick* click : clicks)
            click->SetEvent(static_cast<int>(kind), event);
        return event;
    }
    // Closes the click file and opens it again.
    void Reopen()
    {
        ASSERT_TRUE(Client().CloseClickFile());
        ASSERT_EQ(g_ClickFile, nullptr);
        Open(clickFile_);
    }

    // The main window shown on the desktop, once the bearing/time display
    // has its scales and the window is exposed; null when it does not show.
    QWidget* ShowMainWindow()
    {
        plat::Frame& frame = *app_->MainFrame();
        frame.show(plat::ShowCommand::Normal);
        QWidget* window = plat::widgetOf(frame.handle());
        const bool shown = RunUntil(*app_, [&] {
            return g_BearingDisplay && g_BearingDisplay->Plot().pixelsPerSecond > 0 && window->windowHandle() &&
                   window->windowHandle()->isExposed();
        });
        return shown ? window : nullptr;
    }
    // The clicks from first to last marked with the mouse on the pane, from
    // above the first to below the last, and labelled through "Label
    // Click(s)" into a new event with the comment; the clicks in memory that
    // the new event holds afterwards (empty when it was not made).
    std::vector<OldClick*> MarkAndLabelIntoNewEvent(const OldClick& first, const OldClick& last, const QString& comment)
    {
        // The press on the display makes it the active window, whose
        // commands the menus offer.
        Client().activate(*g_BearingDisplay->Window());
        BTPlot& plot = g_BearingDisplay->Plot();
        auto* area = qobject_cast<QAbstractScrollArea*>(plat::widgetOf(plot.Pane()->handle()));
        if (!area) {
            ADD_FAILURE() << "no pane";
            return {};
        }
        QWidget* pane = area->viewport();   // where the pointer's events arrive
        const int left = static_cast<int>(std::lround(plot.ClickX(first))) - 2;
        const int right = static_cast<int>(std::lround(plot.ClickX(last))) + 2;
        PostDrag(*pane, {std::max(left, 0), 0}, {right, pane->height() + 5});
        if (!RunUntil(*app_, [&] { return plot.currentZoom->markActive || plot.currentZoom->hasMark; })) {
            ADD_FAILURE() << "nothing marked from " << left << " to " << right;
            return {};
        }
        const TOfflineEvent* before = nullptr;
        for (const TOfflineEvent* e = FirstOfflineEvent(0); e; e = e->Next())
            before = e;
        LabelIntoNewEvent label(comment);
        if (!app_->MainFrame()->chooseCommand(CmLabelSelected) ||
            !RunUntil(*app_, [&] { return label.Done() && !QApplication::activeModalWidget(); })) {
            ADD_FAILURE() << "the marked clicks were not labelled";
            return {};
        }
        const TOfflineEvent* made = before ? before->Next() : FirstOfflineEvent(0);
        std::vector<OldClick*> clicks;
        for (OldClick* click = OldClick::Oldest(); made && click; click = click->Newer())
            if (click->GetEvent(0) == made)
                clicks.push_back(click);
        return clicks;
    }
    // The command chosen from the menu, as a click on its item chooses it,
    // and handled by the program with what was posted before it; false when
    // the item is greyed or it was not handled. (A command that opens a form
    // comes back while the form is open.)
    bool Choose(std::uint32_t id)
    {
        return app_->MainFrame()->chooseCommand(id) && Settle();
    }
    // What the program has posted to itself so far is handled; true once it
    // is. (What that posts in turn waits for the next call.)
    bool Settle()
    {
        plat::Frame& frame = *app_->MainFrame();
        // A message posted last is handled after the others.
        constexpr std::uint32_t Followed = plat::WM_USER + 0x7E00;
        bool followed = false;
        frame.onMessage(Followed, [&followed](plat::WParam, plat::LParam) {
            followed = true;
            return plat::LResult{0};
        });
        plat::postMessage(frame.handle(), Followed);
        const bool handled = RunUntil(*app_, [&] { return followed; });
        frame.onMessage(Followed, [](plat::WParam, plat::LParam) { return plat::LResult{0}; });
        return handled;
    }
    // The program closed as the desktop closes it; false when it stayed.
    bool CloseProgram(QWidget& window)
    {
        QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);
        return RunUntil(*app_, [&] { return !window.isVisible(); });
    }

    fs::path clickFile_;
};

} // namespace evdb
