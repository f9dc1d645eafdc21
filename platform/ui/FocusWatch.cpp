/*
 * An event filter that calls its handler with true on focus gained and false on focus lost, skips
 * window-activation and pop-up moves unless Moves::All was asked, and lets every event through.
 */
#include "platform/ui/private/FocusWatch.h"

#include <QFocusEvent>

namespace plat {

FocusWatch::FocusWatch(QObject* parent, Moves moves, std::function<void(bool)> handler)
    : QObject(parent), moves_(moves), handler_(std::move(handler))
{
}

bool FocusWatch::eventFilter(QObject*, QEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn;
    if (!in && event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (moves_ == Moves::All || (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason))
        handler_(in);
    return false;
}

} // namespace plat
