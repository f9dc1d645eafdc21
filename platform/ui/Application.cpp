#include "platform/ui/Application.h"

#include "platform/core/Seams.h"
#include "platform/core/UnattendedAnswers.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/DisplayLossWatch.h"
#include "platform/ui/Frame.h"
#include "platform/ui/GuiUiServices.h"
#include "platform/ui/ProgressPopup.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/private/GuiThread.h"
#include "platform/ui/private/IconCachingStyle.h"
#include "platform/ui/private/KeyTranslation.h"
#include "platform/ui/private/RuntimeDirWarning.h"
#include "platform/ui/private/SvgIcon.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "platform/ui/private/WorkerBoxes.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLocale>
#include <QMdiArea>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace plat {
namespace {

// A turn of the GUI thread's pump on the toolkit's loop: short enough for
// input to feel immediate, long enough that the loop's own cost is small.
constexpr std::size_t kMessagesPerTurn = 64;
constexpr std::chrono::milliseconds kTurnTime{10};

// The application objects alive, oldest first; the newest is the instance.
// Another one may be made while one lives (tests do) and they may end in
// any order.
std::vector<Application*> g_live;

// The toolkit made when there was none. It ends with the last application
// object, so one that ends early cannot take it from the others. A plain
// pointer: when an application object outlives main (tests keep one), the
// toolkit must not be torn down among the exit handlers, after its windows.
struct OwnedToolkit {
    int argc = 0;
    std::vector<char*> argv;
    std::unique_ptr<QApplication> toolkit;
};
OwnedToolkit* g_ownedToolkit = nullptr;

// Hands key presses and releases to the application's filter as WM_KEYDOWN /
// WM_KEYUP for the window they belong to, and to that window's own table
// when it has an entry for them. A key that nothing in an MDI child takes
// goes on to the MDI client's table (which passes keys on to the window
// that wants them), as the toolkit offers it to the child's parents; other
// parent windows are not offered it.
class KeyFilter : public QObject {
public:
    explicit KeyFilter(Application& app) : app_(app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if (!press && event->type() != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const std::uint32_t code = virtualKeyOf(key->key());
        if (!widget || code == 0)
            return false;
        const bool passedOn = isPropagation(key, widget);
        if (passedOn && !qobject_cast<QMdiArea*>(widget))
            return false;
        RegisteredWindow target = registeredWindowOf(widget);
        LParam flags = 1;
        if (key->isAutoRepeat())
            flags |= KeyWasDown;
        if (!press)
            flags |= LParam(KeyWasDown | KeyReleased);
        Message message{target.window ? target.window->handle() : 0, press ? WM_KEYDOWN : WM_KEYUP, code, flags};
        if (!passedOn && app_.processAppMsg(message))
            return true;
        if (target.target && target.target->handlesMessage(message.id)) {
            target.window->handleMessage(message.id, message.wParam, message.lParam);
            return true;
        }
        return false;
    }

private:
    // The toolkit offers a key that its receiver ignored to the receiver's
    // parents, through this filter again; the application's filter sees
    // each key once.
    bool isPropagation(QKeyEvent* key, QWidget* widget)
    {
        const bool again = key == last_.event && key->type() == last_.type && key->key() == last_.key &&
                           key->timestamp() == last_.timestamp && last_.receiver &&
                           widget->isAncestorOf(last_.receiver);
        if (!again)
            last_ = Seen{key, key->type(), key->key(), key->timestamp(), widget};
        return again;
    }

    struct Seen {
        const QKeyEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 timestamp = 0;
        QPointer<QWidget> receiver;
    };
    Application& app_;
    Seen last_;
};

} // namespace

struct Application::Impl {
    // Arrivals for the GUI thread queue one turn of the pump on the toolkit's
    // loop. A turn handles a bounded share of what waits and queues the next
    // one behind the toolkit's own events, so that input, timers and paints
    // come in between however fast other threads post.
    static void queueTurn(const std::shared_ptr<std::atomic<bool>>& pending)
    {
        if (pending->exchange(true))
            return;
        runOnGuiThread([pending] {
            pending->store(false);
            auto turn = [pending] {
                Application* app = instance();
                if (app && pumpWaitingMessages(app->messageFilter(), kMessagesPerTurn, kTurnTime))
                    queueTurn(pending);
            };
            if (!deferPumpWhileHeld(turn))
                turn();
        });
    }

    std::string name;
    ThreadId guiThread = 0;
    std::unique_ptr<Frame> mainWindow;
    std::shared_ptr<std::atomic<bool>> wakePending = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<UiServices> previousServices;
    std::shared_ptr<ProgressSink> previousProgress;
    bool servicesInstalled = false;
    std::unique_ptr<KeyFilter> keyFilter;
    std::optional<int> exitCode;   // set by WM_QUIT or quit(), also before the loop runs
    int pumpsRunning = 0;          // pumpMessages() and processEvents() under way
};

namespace {

// Counts a pump while it runs.
class PumpCount {
public:
    explicit PumpCount(int& count) : count_(count) { ++count_; }
    ~PumpCount() { --count_; }
    PumpCount(const PumpCount&) = delete;
    PumpCount& operator=(const PumpCount&) = delete;

private:
    int& count_;
};

} // namespace

Application::Application(int argc, char** argv, const std::string& name) : impl_(std::make_unique<Impl>())
{
    impl_->name = name;
    quietRuntimeDirWarning();
    if (!QCoreApplication::instance()) {
        g_ownedToolkit = new OwnedToolkit;
        g_ownedToolkit->argc = argc;
        g_ownedToolkit->argv.assign(argv, argv + argc);
        g_ownedToolkit->argv.push_back(nullptr);
        g_ownedToolkit->toolkit = std::make_unique<QApplication>(g_ownedToolkit->argc, g_ownedToolkit->argv.data());
    }
    QCoreApplication::setApplicationName(QString::fromStdString(name));
    {
        // Texts the script allows are laid out without the shaping engine:
        // window frames measure their titles again at each event, and
        // shaping them was a third of the time a new window took to open.
        QFont font = QApplication::font();
        font.setStyleStrategy(QFont::PreferNoShaping);
        QApplication::setFont(font);
    }
    installIconCachingStyle();
    // The toolkit sets the desktop's locale; numbers are read and written in C's.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    g_live.push_back(this);

    impl_->guiThread = currentThread();
    setThreadWaker(impl_->guiThread, [pending = impl_->wakePending] { Impl::queueTurn(pending); });

    installMessageBeep([] { runOnGuiThread([] { QApplication::beep(); }); });   // the desktop's warning sound

    impl_->keyFilter = std::make_unique<KeyFilter>(*this);
    qApp->installEventFilter(impl_->keyFilter.get());

    if (!std::getenv("VELMORA_SCRIPTED_ANSWERS")) {
        impl_->previousServices = installUiServices(std::make_shared<GuiUiServices>());
        impl_->previousProgress = installProgress(std::make_shared<ProgressPopup>());
        impl_->servicesInstalled = true;
    }
}

Application::~Application()
{
    const auto self = std::find(g_live.begin(), g_live.end(), this);
    const auto next = self + 1;
    if (impl_->servicesInstalled) {
        if (next == g_live.end()) {
            installUiServices(impl_->previousServices);
            installProgress(impl_->previousProgress);
        } else if ((*next)->impl_->servicesInstalled) {
            // The next one put back ours when it ends: it puts back ours' instead.
            (*next)->impl_->previousServices = impl_->previousServices;
            (*next)->impl_->previousProgress = impl_->previousProgress;
        }
    }
    g_live.erase(self);
    const bool last = g_live.empty();
    if (last)
        setThreadWaker(impl_->guiThread, {});   // otherwise it pumps for the others
    qApp->removeEventFilter(impl_->keyFilter.get());
    impl_->mainWindow.reset();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(kWorkerBoxName))
            delete widget;
    impl_.reset();
    if (last)
        delete std::exchange(g_ownedToolkit, nullptr);
}

Application* Application::instance() { return g_live.empty() ? nullptr : g_live.back(); }

const std::string& Application::name() const { return impl_->name; }

void Application::setName(const std::string& name)
{
    impl_->name = name;
    QCoreApplication::setApplicationName(QString::fromStdString(name));
}

ThreadId Application::guiThread() const { return impl_->guiThread; }

void Application::setIcon(std::string_view svg) { QApplication::setWindowIcon(iconFromSvg(svg)); }

void Application::setMainWindow(std::unique_ptr<Frame> frame) { impl_->mainWindow = std::move(frame); }

Frame* Application::mainWindow() const { return impl_->mainWindow.get(); }

int Application::run()
{
    if (impl_->mainWindow)
        impl_->mainWindow->show(impl_->mainWindow->showCommand());
    impl_->exitCode.reset();
    pumpMessages();
    if (impl_->exitCode)
        return *impl_->exitCode;
    return QCoreApplication::exec();
}

void Application::quit(int exitCode)
{
    impl_->exitCode = exitCode;
    QCoreApplication::exit(exitCode);
}

void Application::pumpMessages()
{
    PumpCount running(impl_->pumpsRunning);
    pumpWaitingMessages(messageFilter());
}

MessageFilter Application::messageFilter()
{
    return [this](const Message& message) {
        if (message.window == 0 && message.id == WM_QUIT) {
            quit(static_cast<int>(message.wParam));
            return true;
        }
        return processAppMsg(message);
    };
}

void Application::processEvents()
{
    PumpCount running(impl_->pumpsRunning);
    if (!displayLost())
        QCoreApplication::processEvents();
    pumpWaitingMessages(messageFilter());
}

bool Application::atTopLevel() const
{
    // A test's loop of processEvents() stands in for the toolkit's loop.
    return QThread::currentThread()->loopLevel() + impl_->pumpsRunning <= 1 &&
           !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

bool Application::closeModalWindows()
{
    bool any = false;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        any = true;
        popup->close();
        if (popup == QApplication::activePopupWidget())
            break;
    }
    std::vector<QPointer<QWidget>> modal;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isModal())
            modal.emplace_back(widget);
    for (const QPointer<QWidget>& window : modal)
        if (window)
            window->close();
    return any || !modal.empty();
}

void Application::answerBoxesUnattended()
{
    if (dynamic_cast<GuiUiServices*>(&uiServices()))
        installUiServices(std::make_shared<UnattendedAnswers>());
}

bool Application::processAppMsg(const Message&) { return false; }

bool Application::canClose() { return impl_->mainWindow ? impl_->mainWindow->canClose() : true; }

} // namespace plat
