#include "platform/ui/DisplayLossWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace plat {
namespace {

std::atomic<bool> g_lost{false};

// The one watch's state. It stays after a loss, whatever is destroyed
// during the end, until the process has ended.
struct WatchState {
    bool watching = false;
    int exitCode = 1;
    std::function<void()> end;
    QtMessageHandler previous = nullptr;
    // The X connection and the X library's test of it, looked up in the
    // library that the toolkit loaded for it.
    void* library = nullptr;
    int (*hasError)(void*) = nullptr;
    void* connection = nullptr;
    // The toolkit's other X library (window titles go through it), whose
    // fatal error ends the process, and its handler that was replaced.
    void* xlib = nullptr;
    void* display = nullptr;
    using IoErrorHandler = int (*)(void*);
    IoErrorHandler (*setIoErrorHandler)(IoErrorHandler) = nullptr;
    IoErrorHandler previousIoError = nullptr;

    bool ConnectionBroken() const { return connection && hasError && hasError(connection) != 0; }
};
WatchState g_state;

void OnLoss();

[[noreturn]] void EndProcess()
{
    std::fflush(nullptr);
    ::_exit(g_state.exitCode);
}

// The toolkit says why it ends the process (a warning) just before it does:
// on the GUI thread, with the connection found broken, the program's end
// runs instead, and the process ends here. Once the end runs, every warning
// of the lost connection (the toolkit's X library finding it gone too, say)
// ends the process at once: the toolkit would end it anyway.
void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_state.previous)
        g_state.previous(type, context, text);
    if (!g_state.watching || type == QtDebugMsg || type == QtInfoMsg || !QCoreApplication::instance() ||
        QThread::currentThread() != QCoreApplication::instance()->thread() || !g_state.ConnectionBroken())
        return;
    OnLoss();
}

// The display found gone: the end runs, then the process ends. Found gone
// again during the end, by the toolkit's own loop, the process ends now.
void OnLoss()
{
    if (g_lost.exchange(true))
        EndProcess();
    if (g_state.end)
        g_state.end();
    EndProcess();
}

// The X library's fatal error (it ends the process when this returns):
// the loss, when the toolkit's loop has not found it first.
int OnXlibIoError(void*)
{
    OnLoss();
    return 0;
}

} // namespace

DisplayLossWatch::DisplayLossWatch(int exitCode, std::function<void()> end)
{
    g_state.exitCode = exitCode;
    g_state.end = std::move(end);
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        g_state.connection = x11->connection();
    g_state.library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (g_state.library)
        g_state.hasError = reinterpret_cast<int (*)(void*)>(::dlsym(g_state.library, "xcb_connection_has_error"));
    if (!g_state.connection || !g_state.hasError || g_state.ConnectionBroken())
        return;
    g_state.watching = true;
    g_state.previous = qInstallMessageHandler(OnToolkitMessage);
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        g_state.display = x11->display();
    g_state.xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!g_state.display || !g_state.xlib)
        return;
    g_state.setIoErrorHandler = reinterpret_cast<WatchState::IoErrorHandler (*)(WatchState::IoErrorHandler)>(
        ::dlsym(g_state.xlib, "XSetIOErrorHandler"));
    if (g_state.setIoErrorHandler)
        g_state.previousIoError = g_state.setIoErrorHandler(OnXlibIoError);
#endif
}

DisplayLossWatch::~DisplayLossWatch()
{
    // Taken away by the end itself: the watch stays until the process ends.
    if (g_lost)
        return;
    if (g_state.watching)
        qInstallMessageHandler(g_state.previous);
    if (g_state.setIoErrorHandler)
        g_state.setIoErrorHandler(g_state.previousIoError);
    for (void* library : {g_state.library, g_state.xlib})
        if (library)
            ::dlclose(library);
    g_state = WatchState{};
}

bool displayLost() { return g_lost.load(); }

} // namespace plat
