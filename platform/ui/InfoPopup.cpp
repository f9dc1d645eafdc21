/*
 * Builds a top-level tooltip window with one label per line, shows it in the constructor and
 * deletes it in the destructor. The queries work on the live widget and answer with an empty place
 * or false once it is gone, while the text is kept apart and can still be read.
 */
#include "platform/ui/InfoPopup.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace plat {

struct InfoPopup::Impl {
    // Turns null by itself if the widget is destroyed elsewhere, so the destructor cannot delete
    // it a second time.
    QPointer<QWidget> window;
    std::vector<std::string> lines;
};

InfoPopup::InfoPopup(const std::vector<std::string>& lines, Point at, int width) : impl_(std::make_unique<Impl>())
{
    impl_->lines = lines;
    // A tool window without frame that is never activated: the window under
    // the mouse keeps the focus and the mouse moves.
    auto* window = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_TransparentForMouseEvents);
    window->setFocusPolicy(Qt::NoFocus);
    QPalette palette = window->palette();
    // The tooltip colours are copied to the ordinary window roles, because those are the ones the
    // background and the labels are painted with.
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ToolTipText));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setFont(QApplication::font());
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (const std::string& line : lines) {
        auto* label = new QLabel(QString::fromStdString(line), window);
        // A line such as "<b>" is shown as written instead of being taken for markup.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    // The width is fixed first, so that adjustSize() is left to find the height; placing the
    // window before it is shown keeps it from appearing elsewhere first.
    window->setFixedWidth(width);
    window->adjustSize();
    window->move(at.x, at.y);
    window->show();
    impl_->window = window;
}

InfoPopup::~InfoPopup() { delete impl_->window.data(); }

std::vector<std::string> InfoPopup::lines() const { return impl_->lines; }

Rect InfoPopup::place() const
{
    if (!impl_->window)
        return {};
    const QRect r = impl_->window->geometry();
    // Right and bottom lie one past the last pixel: left 10 and width 50 give 60, where
    // QRect::right() would give 59.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool InfoPopup::isShown() const { return impl_->window && impl_->window->isVisible(); }

bool InfoPopup::grabToPng(const std::string& path) const
{
    return impl_->window && impl_->window->grab().save(QString::fromStdString(path), "PNG");
}

} // namespace plat
