#include "platform/ui/ChildControls.h"

#include "platform/core/MessageCore.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include <map>

namespace plat {

struct ChildControls::Impl {
    WindowHandle parent = 0;
    WindowHandle target = 0;
    std::map<int, QPointer<QAbstractButton>> controls;

    QAbstractButton* find(int id) const
    {
        auto it = controls.find(id);
        return it == controls.end() ? nullptr : it->second.data();
    }
    void place(int id, QAbstractButton* button, const Rect& where)
    {
        delete find(id);
        button->setGeometry(where.left, where.top, where.width(), where.height());
        button->setFocusPolicy(Qt::NoFocus);
        // Posted, not sent: the command may close the window the control sits on.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [target = target, id] { postMessage(target, WM_COMMAND, static_cast<WParam>(id), 0); });
        button->show();
        controls[id] = button;
    }
};

ChildControls::ChildControls(WindowHandle parent, WindowHandle target) : impl_(std::make_unique<Impl>())
{
    impl_->parent = parent;
    impl_->target = target;
}

ChildControls::~ChildControls()
{
    for (auto& [id, control] : impl_->controls)
        delete control.data();
}

void ChildControls::addButton(int id, const std::string& text, const Rect& place)
{
    QWidget* parent = widgetOf(impl_->parent);
    if (!parent)
        return;
    impl_->place(id, new QPushButton(QString::fromStdString(text), parent), place);
}

void ChildControls::addCheckBox(int id, const std::string& text, const Rect& place, bool checked)
{
    QWidget* parent = widgetOf(impl_->parent);
    if (!parent)
        return;
    auto* box = new QCheckBox(QString::fromStdString(text), parent);
    box->setChecked(checked);
    impl_->place(id, box, place);
}

bool ChildControls::hasControl(int id) const { return impl_->find(id) != nullptr; }

std::string ChildControls::text(int id) const
{
    const QAbstractButton* control = impl_->find(id);
    return control ? control->text().toStdString() : std::string();
}

Rect ChildControls::controlRect(int id) const
{
    const QAbstractButton* control = impl_->find(id);
    if (!control)
        return {};
    const QRect r = control->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool ChildControls::isChecked(int id) const
{
    const QAbstractButton* control = impl_->find(id);
    return control && control->isChecked();
}

void ChildControls::setChecked(int id, bool on)
{
    if (QAbstractButton* control = impl_->find(id); control && control->isCheckable())
        control->setChecked(on);
}

void ChildControls::click(int id)
{
    if (QAbstractButton* control = impl_->find(id))
        control->click();
}

} // namespace plat
