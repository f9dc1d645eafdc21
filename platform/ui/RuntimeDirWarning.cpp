/*
 * Installs a Qt message handler that drops one warning by its opening words and passes other
 * messages to the handler it replaced.
 */
#include "platform/ui/private/RuntimeDirWarning.h"

#include <QString>
#include <QtGlobal>

#include <atomic>

namespace plat {
namespace {

std::atomic<QtMessageHandler> g_previous{nullptr};

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (const QtMessageHandler previous = g_previous.load())
        previous(type, context, message);
}

} // namespace

void quietRuntimeDirWarning()
{
    static std::atomic<bool> installed{false};
    // A second installation would make passOn its own predecessor, calling itself without end.
    if (installed.exchange(true))
        return;
    g_previous.store(qInstallMessageHandler(passOn));
}

} // namespace plat
