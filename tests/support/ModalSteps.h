// Drives the modal windows that code under test opens, one step per window
// in the order they show: while the code waits in a window, a timer looks
// for a modal window it has not seen yet and hands it to the next step. A
// window that shows again after a nested one closed counts as new.
//
// Steps act on the toolkit's widgets as a user would; PressButton presses a
// button by its text once the step has returned, so that a window the
// press opens is driven by the next step.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ModalSteps {
public:
    using Step = std::function<void(QWidget& window)>;
    explicit ModalSteps(std::deque<Step> steps) : steps_(std::move(steps))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    // The titles of the windows the steps were given.
    const std::vector<std::string>& titles() const { return titles_; }
    bool done() const { return steps_.empty(); }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last_ || steps_.empty())
            return;
        last_ = modal;
        titles_.push_back(modal->windowTitle().toStdString());
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(*modal);
    }

    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    std::vector<std::string> titles_;
    QTimer timer_;
};

// Presses the window's button with this text after the current step.
inline bool PressButton(QWidget& window, const std::string& text)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text().toStdString() == text) {
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
            return true;
        }
    return false;
}
