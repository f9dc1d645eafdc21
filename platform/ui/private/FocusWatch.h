// Private to platform_gui: an event filter that reports a control's focus
// moves to a handler.
#pragma once
#include <QObject>

#include <functional>

namespace plat {

class FocusWatch : public QObject {
public:
    // Which moves are reported: every one, or only those within the window
    // (none that come from the window's own activation or from a pop-up).
    enum class Moves { All, WithinWindow };

    // A child of `parent`; install it on the control.
    FocusWatch(QObject* parent, Moves moves, std::function<void(bool gained)> handler);
    // Never filters the event out.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Moves moves_;
    std::function<void(bool)> handler_;
};

} // namespace plat
