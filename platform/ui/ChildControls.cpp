/*
 * Builds toolkit widgets on the parent window and keeps them by id in a map that lookups, changes
 * and simulated input all go through. Buttons report by posting a command to the target window,
 * while edits and arrows call the notice handler directly. The map holds guarded pointers, so a
 * widget destroyed with its parent reads as null, and the lookups treat that like an id that was
 * never added. An add call does nothing when the parent has no widget.
 */
#include "platform/ui/ChildControls.h"

#include "platform/core/MessageCore.h"
#include "platform/ui/private/FocusWatch.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace plat {

namespace {

// Two stacked arrow buttons that say up or down and keep no value.
class UpDown : public QWidget {
public:
    explicit UpDown(QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The loop runs over the addresses of the two members, so comparing with &up picks the
        // arrow's direction and the assignment fills the member itself.
        for (QToolButton** arrow : {&up, &down}) {
            *arrow = new QToolButton(this);
            (*arrow)->setArrowType(arrow == &up ? Qt::UpArrow : Qt::DownArrow);
            (*arrow)->setFocusPolicy(Qt::NoFocus);
            (*arrow)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            layout->addWidget(*arrow);
        }
    }
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
};

} // namespace

// Shared state behind the public calls. The widgets' connections keep a raw pointer to it, which
// holds because the destructor of ChildControls deletes the widgets before this object goes.
struct ChildControls::Impl {
    WindowHandle parent = 0;
    WindowHandle target = 0;
    std::map<int, QPointer<QWidget>> controls;
    std::map<int, QButtonGroup*> groups;
    NoticeHandler notice;

    QWidget* find(int id) const
    {
        auto it = controls.find(id);
        return it == controls.end() ? nullptr : it->second.data();
    }
    // Null when the id is absent, its widget is gone or the widget is of another type, so callers
    // need only one test.
    template <class T>
    T* findAs(int id) const
    {
        return qobject_cast<T*>(find(id));
    }
    void tell(int id, ControlNotice what) const
    {
        if (notice)
            notice(id, what);
    }
    // Takes a widget already created on the parent. The previous holder of the id is deleted
    // first, and deleting null is harmless for a new id. The explicit show() is needed because a
    // child added to a window that is already visible stays hidden otherwise.
    void placeWidget(int id, QWidget* widget, const Rect& where)
    {
        delete find(id);
        widget->setGeometry(where.left, where.top, where.width(), where.height());
        widget->show();
        controls[id] = widget;
    }
    // Common end of the button adders. NoFocus lets a click leave the keyboard where it is, for
    // instance in an edit. The connection uses clicked, which a program's setChecked() does not
    // emit, so only clicks post a command. The target is captured by value.
    void place(int id, QAbstractButton* button, const Rect& where)
    {
        button->setFocusPolicy(Qt::NoFocus);
        // Posted, not sent: the command may close the window the control sits on.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [target = target, id] { postMessage(target, WM_COMMAND, static_cast<WParam>(id), 0); });
        placeWidget(id, button, where);
    }
};

ChildControls::ChildControls(WindowHandle parent, WindowHandle target) : impl_(std::make_unique<Impl>())
{
    impl_->parent = parent;
    impl_->target = target;
}

ChildControls::~ChildControls()
{
    // Widgets that went with their parent read as null here, so nothing is deleted twice.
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

// The first button of a group number creates the group, and later ones join it. The map entry is
// taken by reference so that the new group is stored in it. Groups are independent of control ids:
// ids 5 and 6 added with group 1 exclude each other, while id 7 in group 2 keeps its own state.
void ChildControls::addRadioButton(int id, int group, const std::string& text, const Rect& place)
{
    QWidget* parent = widgetOf(impl_->parent);
    if (!parent)
        return;
    auto* button = new QRadioButton(QString::fromStdString(text), parent);
    QButtonGroup*& buttons = impl_->groups[group];
    if (!buttons)
        buttons = new QButtonGroup(parent);
    buttons->addButton(button);
    impl_->place(id, button, place);
}

void ChildControls::addEdit(int id, const std::string& text, const Rect& place)
{
    QWidget* parent = widgetOf(impl_->parent);
    if (!parent)
        return;
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    Impl* impl = impl_.get();
    // textEdited fires for the user's typing but not for setText(), which is what keeps changes
    // made by the program silent.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [impl, id] { impl->tell(id, ControlNotice::Changed); });
    // Every time the edit takes the focus, the notice handler is told.
    edit->installEventFilter(new FocusWatch(edit, FocusWatch::Moves::All, [impl, id](bool gained) {
        if (gained)
            impl->tell(id, ControlNotice::Focused);
    }));
    impl_->placeWidget(id, edit, place);
}

void ChildControls::addUpDown(int id, const Rect& place)
{
    QWidget* parent = widgetOf(impl_->parent);
    if (!parent)
        return;
    auto* upDown = new UpDown(parent);
    Impl* impl = impl_.get();
    // The widget is the context of both connections, so they end with it.
    QObject::connect(upDown->up, &QToolButton::clicked, upDown, [impl, id] { impl->tell(id, ControlNotice::Up); });
    QObject::connect(upDown->down, &QToolButton::clicked, upDown,
                     [impl, id] { impl->tell(id, ControlNotice::Down); });
    impl_->placeWidget(id, upDown, place);
}

void ChildControls::addStatic(int id, const std::string& text, const Rect& place, bool framed)
{
    QWidget* parent = widgetOf(impl_->parent);
    if (!parent)
        return;
    auto* label = new QLabel(QString::fromStdString(text), parent);
    if (framed) {
        label->setFrameShape(QFrame::Box);
        // A label normally lets its parent show through; without the fill the white set in the
        // palette would not appear.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        label->setPalette(palette);
    }
    impl_->placeWidget(id, label, place);
}

void ChildControls::removeControl(int id)
{
    // The widget goes before the entry, since find() needs the entry to reach it. An unknown id
    // passes through both steps without effect.
    delete impl_->find(id);
    impl_->controls.erase(id);
}

void ChildControls::moveControl(int id, const Rect& place)
{
    if (QWidget* control = impl_->find(id))
        control->setGeometry(place.left, place.top, place.width(), place.height());
}

void ChildControls::setNoticeHandler(NoticeHandler handler) { impl_->notice = std::move(handler); }

bool ChildControls::hasControl(int id) const { return impl_->find(id) != nullptr; }

// Push buttons, check boxes and radio buttons are all answered by the first cast. An up-down
// control matches none of the casts and gives an empty string, as an absent id does.
std::string ChildControls::text(int id) const
{
    if (const auto* button = impl_->findAs<QAbstractButton>(id))
        return button->text().toStdString();
    if (const auto* edit = impl_->findAs<QLineEdit>(id))
        return edit->text().toStdString();
    if (const auto* label = impl_->findAs<QLabel>(id))
        return label->text().toStdString();
    return {};
}

void ChildControls::setText(int id, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (auto* button = impl_->findAs<QAbstractButton>(id))
        button->setText(value);
    else if (auto* edit = impl_->findAs<QLineEdit>(id))
        edit->setText(value);
    else if (auto* label = impl_->findAs<QLabel>(id))
        label->setText(value);
}

Rect ChildControls::controlRect(int id) const
{
    const QWidget* control = impl_->find(id);
    if (!control)
        return {};
    const QRect r = control->geometry();
    // The right and bottom edges are computed as exclusive, because QRect::right() names the last
    // pixel inside: a control at left 10 with width 50 gives 60 here, where right() would give 59.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool ChildControls::isChecked(int id) const
{
    const auto* control = impl_->findAs<QAbstractButton>(id);
    return control && control->isChecked();
}

void ChildControls::setChecked(int id, bool on)
{
    // Push buttons are not checkable as created here, so they are left alone.
    if (auto* control = impl_->findAs<QAbstractButton>(id); control && control->isCheckable())
        control->setChecked(on);
}

bool ChildControls::isEnabled(int id) const
{
    const QWidget* control = impl_->find(id);
    return control && control->isEnabled();
}

void ChildControls::setEnabled(int id, bool on)
{
    if (QWidget* control = impl_->find(id))
        control->setEnabled(on);
}

void ChildControls::click(int id)
{
    // The toolkit's click() emits clicked and so takes the same path as the mouse, including the
    // change of a check box's state before the post. It does nothing on a disabled button.
    if (auto* control = impl_->findAs<QAbstractButton>(id))
        control->click();
}

void ChildControls::typeText(int id, const std::string& text)
{
    if (auto* edit = impl_->findAs<QLineEdit>(id); edit && edit->isEnabled()) {
        // setText() does not emit textEdited, so the notice has to be sent by hand. A disabled
        // edit keeps its text and tells nothing, as it would for a user.
        edit->setText(QString::fromStdString(text));
        impl_->tell(id, ControlNotice::Changed);
    }
}

// Only tells the handler; the toolkit's keyboard focus is not moved.
void ChildControls::focus(int id)
{
    if (QWidget* control = impl_->find(id); control && control->isEnabled())
        impl_->tell(id, ControlNotice::Focused);
}

void ChildControls::pressUpDown(int id, bool up)
{
    // UpDown declares no Q_OBJECT, so qobject_cast cannot identify it and dynamic_cast is used.
    if (auto* upDown = dynamic_cast<UpDown*>(impl_->find(id)); upDown && upDown->isEnabled())
        (up ? upDown->up : upDown->down)->click();
}

} // namespace plat
