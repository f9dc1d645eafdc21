#include "platform/ui/ProgressPopup.h"

#include "platform/ui/private/GuiThread.h"
#include "platform/ui/private/RepaintNow.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace plat {

struct ProgressPopup::State {
    QPointer<QWidget> window;
    QLabel* label = nullptr;
    QProgressBar* bar = nullptr;

    void make()
    {
        window = new QWidget(nullptr, Qt::Dialog);
        auto* layout = new QVBoxLayout(window);
        label = new QLabel(window);
        bar = new QProgressBar(window);
        bar->setRange(0, 100);
        layout->addWidget(label);
        layout->addWidget(bar);
        window->setMinimumWidth(300);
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

void ProgressPopup::show(const std::string& caption, const std::string& text)
{
    onGuiThread(state_, [caption, text](State& state) {
        if (!state.window)
            state.make();
        state.window->setWindowTitle(QString::fromStdString(caption));
        state.label->setText(QString::fromStdString(text));
        state.bar->setValue(0);
        state.window->show();
        if (isGuiThread())
            repaintWidgetNow(state.window);
    });
}

void ProgressPopup::set(int percent)
{
    onGuiThread(state_, [percent](State& state) {
        if (!state.window)
            return;
        state.bar->setValue(std::clamp(percent, 0, 100));
        if (isGuiThread())
            repaintWidgetNow(state.window);
    });
}

void ProgressPopup::close()
{
    onGuiThread(state_, [](State& state) {
        if (state.window)
            state.window->hide();
    });
}

void ProgressPopup::repaintNow()
{
    onGuiThread(state_, [](State& state) { repaintWidgetNow(state.window); });
}

bool ProgressPopup::isShown() const { return state_->window && state_->window->isVisible(); }
int ProgressPopup::percent() const { return state_->window ? state_->bar->value() : 0; }
std::string ProgressPopup::text() const { return state_->window ? state_->label->text().toStdString() : std::string(); }

} // namespace plat
