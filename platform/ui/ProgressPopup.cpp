#include "platform/ui/ProgressPopup.h"

#include "platform/core/Clock.h"
#include "platform/ui/DisplayLossWatch.h"
#include "platform/ui/private/BusyPump.h"
#include "platform/ui/private/GuiThread.h"
#include "platform/ui/private/RepaintNow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <atomic>

namespace plat {

struct ProgressPopup::State {
    QPointer<QWidget> window;
    // The window that was active when the pop-up came: it is active again
    // once the pop-up has gone, with the keyboard where the user left it.
    QPointer<QWidget> wasActive;
    QLabel* label = nullptr;
    QProgressBar* bar = nullptr;
    std::uint32_t lastUpdate = 0;   // tick of the last update of a busy pop-up
    std::atomic<int> asked{-1};     // the percentage last asked for, on any thread

    void make()
    {
        // No close button: the pop-up goes when its operation ends.
        window = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        auto* layout = new QVBoxLayout(window);
        label = new QLabel(window);
        bar = new QProgressBar(window);
        bar->setRange(0, 100);
        layout->addWidget(label);
        layout->addWidget(bar);
        window->setMinimumWidth(300);
    }

    // Shown now: painted at once on the GUI thread, whose owner is busy.
    void paintNow()
    {
        lastUpdate = tickCount();
        if (isGuiThread())
            repaintWidgetNow(window);
    }

    bool updateDue() const { return window && tickCount() - lastUpdate >= kUpdateMs; }

    // A busy GUI thread's update: the window system's events handled, and
    // the bar painted when its percentage changed.
    void update(int percent)
    {
        lastUpdate = tickCount();
        pumpWhileBusy();
        if (!window || bar->value() == percent)
            return;
        bar->setValue(percent);
        repaintWidgetNow(window);
    }
};

namespace {

// Runs now on the GUI thread, else queued to it with the state kept alive.
void onGuiThread(const std::shared_ptr<ProgressPopup::State>& state,
                 std::function<void(ProgressPopup::State&)> action)
{
    if (isGuiThread())
        action(*state);
    else
        runOnGuiThread([state, action = std::move(action)] { action(*state); });
}

} // namespace

ProgressPopup::ProgressPopup() : state_(std::make_shared<State>()) {}

ProgressPopup::~ProgressPopup() { delete state_->window.data(); }

void ProgressPopup::show(const std::string& caption, const std::string& text) { show(caption, text, 0); }

void ProgressPopup::show(const std::string& caption, const std::string& text, int percent)
{
    // Nowhere to show it.
    if (displayLost())
        return;
    percent = std::clamp(percent, 0, 100);
    state_->asked = percent;
    onGuiThread(state_, [caption, text, percent](State& state) {
        if (!state.window)
            state.make();
        state.window->setWindowTitle(QString::fromStdString(caption));
        state.label->setText(QString::fromStdString(text));
        state.bar->setValue(percent);
        if (!state.window->isVisible())
            state.wasActive = QApplication::activeWindow();
        state.window->show();
        state.paintNow();
    });
}

void ProgressPopup::set(int percent)
{
    percent = std::clamp(percent, 0, 100);
    const bool again = state_->asked.exchange(percent) == percent;
    if (isGuiThread()) {
        // Asked again or not, a busy GUI thread keeps the windows answering.
        if (state_->updateDue()) {
            const auto keep = state_;   // the events handled may end this pop-up
            keep->update(percent);
        }
        return;
    }
    if (again)
        return;
    runOnGuiThread([state = state_, percent] {
        if (state->window)
            state->bar->setValue(percent);
    });
}

void ProgressPopup::close()
{
    onGuiThread(state_, [](State& state) {
        if (!state.window)
            return;
        const bool shown = state.window->isVisible();
        state.window->hide();
        // The busy operation took no input meanwhile: nothing else was chosen.
        if (shown && state.wasActive && state.wasActive->isVisible())
            state.wasActive->activateWindow();
    });
}

void ProgressPopup::repaintNow()
{
    onGuiThread(state_, [](State& state) { state.paintNow(); });
}

bool ProgressPopup::isShown() const { return state_->window && state_->window->isVisible(); }
int ProgressPopup::percent() const { return state_->window ? state_->bar->value() : 0; }
std::string ProgressPopup::text() const { return state_->window ? state_->label->text().toStdString() : std::string(); }

} // namespace plat
