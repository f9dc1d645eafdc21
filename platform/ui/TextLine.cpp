/*
 * Shows a text as a child label of the parent's widget. The label is held by a guarded pointer
 * that turns null when Qt deletes it with its parent, so either side may end first and the methods
 * check it before use.
 */
#include "platform/ui/TextLine.h"

#include "platform/ui/private/WidgetRegistry.h"

#include <QLabel>
#include <QPalette>
#include <QPointer>

namespace plat {

struct TextLine::Impl {
    QPointer<QLabel> label;
};

TextLine::TextLine(WindowHandle parent, const std::string& text, const Rect& place) : impl_(std::make_unique<Impl>())
{
    QWidget* owner = widgetOf(parent);
    // An unknown parent leaves the label null: moveTo() then does nothing, and text() and place()
    // return empty values.
    if (!owner)
        return;
    auto* label = new QLabel(QString::fromStdString(text), owner);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    // Without this the label would not paint its white ground.
    label->setAutoFillBackground(true);
    label->setGeometry(place.left, place.top, place.width(), place.height());
    label->show();
    label->raise();
    impl_->label = label;
}

TextLine::~TextLine() { delete impl_->label.data(); }

void TextLine::moveTo(Point topLeft)
{
    if (impl_->label)
        impl_->label->move(topLeft.x, topLeft.y);
}

std::string TextLine::text() const { return impl_->label ? impl_->label->text().toStdString() : std::string(); }

Rect TextLine::place() const
{
    if (!impl_->label)
        return {};
    const QRect r = impl_->label->geometry();
    // QRect::right() is left + width - 1, so the edges are added up here: left 10 and width 50
    // give 60, not 59.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace plat
