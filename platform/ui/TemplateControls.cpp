/*
 * Turns a dialog template into Qt widgets and then lets the owner read and change them by control
 * id. buildControls comes first: it fills the id map, connects the notifications and records the
 * tab order that focusFirstField walks. The accessors look the widget up by id and test its Qt
 * type, so a call that does not suit the control does nothing or returns a neutral value. Setters
 * of text, checks, selection and scroll position block the widget's signals, so change handlers do
 * not hear the program's own changes; click and doubleClickItem do reach the handlers.
 */
#include "platform/ui/TemplateControls.h"

#include "platform/ui/private/FocusWatch.h"
#include "platform/ui/private/ListViewControl.h"
#include "platform/ui/private/MemoEdit.h"
#include "platform/ui/private/TabOrder.h"
#include "platform/ui/private/TemplateControlsImpl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace plat {
namespace {

// A static text shows '&' mnemonics only with a buddy; plain texts drop them.
QString withoutMnemonics(const char* text)
{
    QString result;
    for (const char* p = text; *p; ++p) {
        if (*p == '&') {
            // A single '&' is dropped and a doubled one leaves one behind: "&Save && exit" becomes
            // "Save & exit". At the end of the text p[1] is the terminator, so a last '&' is
            // dropped too.
            if (p[1] != '&')
                continue;
            ++p;
        }
        result += QChar::fromLatin1(*p);
    }
    return result;
}

// Converts template units to pixels: 4 horizontal units make one average character width, 8
// vertical units one character height. Adding half the divisor rounds to the nearest pixel: with
// baseX 7, 50 units give (350 + 2) / 4 = 88.
struct DialogUnits {
    int baseX = 1, baseY = 1;
    int x(int units) const { return (units * baseX + 2) / 4; }
    int y(int units) const { return (units * baseY + 4) / 8; }
};

DialogUnits dialogUnits(const QFont& font)
{
    QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width of the 52 letters, rounded: an advance of 380 gives 380 / 26 = 14, then
    // (14 + 1) / 2 = 7.
    return DialogUnits{(alphabet / 26 + 1) / 2, metrics.height()};
}

// Creates the widget for one template entry as a child of parent; position, enabling and
// visibility are left to buildControls. A kind without a case gets a plain QWidget, so there is a
// widget for each entry.
QWidget* makeControl(const ControlTemplate& c, QWidget* parent)
{
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(withoutMnemonics(c.text), parent);
        Qt::Alignment horizontal = (c.style & CsRight) ? Qt::AlignRight : (c.style & CsCenter) ? Qt::AlignHCenter
                                                                                                 : Qt::AlignLeft;
        label->setAlignment(horizontal | Qt::AlignTop);
        label->setWordWrap(true);
        if (c.style & CsSunken)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (c.style & CsBold) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        }
        return label;
    }
    case ControlKind::Edit: {
        // A multi-line edit takes only the read-only and enter-to-parent styles; the password,
        // number and right-alignment styles are looked at for a single line only.
        if (c.style & CsMultiline) {
            auto* edit = new MemoEdit(text, (c.style & CsEnterToParent) != 0, parent);
            edit->setReadOnly(c.style & CsReadOnly);
            return edit;
        }
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly(c.style & CsReadOnly);
        if (c.style & CsPassword)
            edit->setEchoMode(QLineEdit::Password);
        // The star in the pattern also accepts an empty text, so the user can clear the field.
        if (c.style & CsNumber)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        if (c.style & CsRight)
            edit->setAlignment(Qt::AlignRight);
        return edit;
    }
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(c.kind == ControlKind::DefaultButton);
        // Qt turns autoDefault on for push buttons in a dialog, and such a button becomes the
        // default while it has the focus. Turning it off leaves Enter with the template's default
        // button.
        button->setAutoDefault(c.kind == ControlKind::DefaultButton);
        return button;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        box->setTristate(c.style & CsThreeState);
        return box;
    }
    case ControlKind::RadioButton:
        return new QRadioButton(text, parent);
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSortingEnabled(c.style & CsSorted);
        return list;
    }
    case ControlKind::ComboBox:
    case ControlKind::DropDownList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(c.kind == ControlKind::ComboBox);
        // Qt applies this policy to entries typed by the user; addString also reads it back as the
        // mark of a sorted box, which is why a drop-down list gets it too.
        if (c.style & CsSorted)
            combo->setInsertPolicy(QComboBox::InsertAlphabetically);
        return combo;
    }
    case ControlKind::ScrollBar:
        return new QScrollBar((c.style & CsVertical) ? Qt::Vertical : Qt::Horizontal, parent);
    case ControlKind::ListView:
        return makeListView(c, parent);
    case ControlKind::TabControl: {
        auto* tabs = new QTabWidget(parent);
        // The control's text holds the tab titles, so "General|Colours" makes two empty pages.
        // buildControls puts the controls of page 1 on the first, and so on.
        for (const QString& name : text.split(QLatin1Char('|')))
            tabs->addTab(new QWidget(tabs), name);
        return tabs;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture;
    }
    }
    return new QWidget(parent);
}

// Connects the user's clicks and changes of a control to the owner.
// Every connection goes to the Impl's receiver, so none outlives the Impl.
void connectNotifications(TemplateControls::Impl& impl, int id, QWidget* widget)
{
    QObject* receiver = impl.receiver.get();
    // The handler is looked up when the signal arrives, not when it is connected, so onChange may
    // set or replace it at any time after the control is built.
    auto changed = [&impl, id] {
        auto it = impl.changeHandlers.find(id);
        if (it != impl.changeHandlers.end() && it->second)
            it->second();
    };
    // Check boxes and radio buttons are buttons as well. clicked is sent for a user's click or a
    // call of click(), not for setChecked, so a radio button that loses its mark to another one
    // stays silent.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QObject::connect(button, &QAbstractButton::clicked, receiver, [&impl, id] {
            if (impl.clicked)
                impl.clicked(id);
        });
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        QObject::connect(edit, &QLineEdit::textEdited, receiver, changed);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        QObject::connect(text, &QPlainTextEdit::textChanged, receiver, changed);
    else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QObject::connect(list, &QListWidget::currentRowChanged, receiver, changed);
        QObject::connect(list, &QListWidget::itemDoubleClicked, receiver, [&impl, id] {
            auto it = impl.doubleClickHandlers.find(id);
            if (it != impl.doubleClickHandlers.end() && it->second)
                it->second();
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // activated reports a pick from the list, even of the entry already current, and
        // editTextChanged reports typing. A pick that changes the text of an editable box can
        // therefore call the handler twice.
        QObject::connect(combo, &QComboBox::activated, receiver, changed);
        QObject::connect(combo, &QComboBox::editTextChanged, receiver, changed);
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget))
        QObject::connect(bar, &QScrollBar::valueChanged, receiver, changed);
    else if (auto* rows = qobject_cast<QTreeWidget*>(widget))
        QObject::connect(rows, &QTreeWidget::currentItemChanged, receiver, changed);
    else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        QObject::connect(tabs, &QTabWidget::currentChanged, receiver, changed);
}

} // namespace

// Makes the controls in template order, places them in pixels scaled to the dialog's font and
// returns the dialog's size in pixels for the caller to apply. Template order matters: a tab
// control has to come before the controls of its pages, and the radio buttons of one group have to
// be adjacent.
QSize buildControls(TemplateControls& controls, QWidget* parent, const DialogTemplate& dialogTemplate)
{
    TemplateControls::Impl& impl = controls.controlsImpl();
    QFont font = parent->font();
    // An empty name or a size of 0 keeps what the parent already uses.
    if (*dialogTemplate.fontName)
        font.setFamily(QString::fromUtf8(dialogTemplate.fontName));
    if (dialogTemplate.fontPoints > 0)
        font.setPointSize(dialogTemplate.fontPoints);
    // Children inherit this font, and the size hint of a combo box depends on it, so it is set
    // before any control is made.
    parent->setFont(font);
    const DialogUnits units = dialogUnits(font);

    QButtonGroup* radioGroup = nullptr;
    QTabWidget* tabs = nullptr;
    // made[i] belongs to controls[i]. The indexes from TabOrder rely on this, so each entry must
    // add exactly one widget.
    std::vector<QWidget*> made;
    for (const ControlTemplate& c : dialogTemplate.controls) {
        QWidget* owner = parent;
        // Page 0 is the dialog itself and pages count from 1, so page 2 goes into widget(1). A
        // page number beyond the tabs leaves the control on the dialog.
        if (c.page > 0 && tabs && c.page <= tabs->count())
            owner = tabs->widget(c.page - 1);
        QWidget* widget = makeControl(c, owner);
        if (auto* madeTabs = qobject_cast<QTabWidget*>(widget))
            tabs = madeTabs;
        int height = units.y(c.height);
        if (c.kind == ControlKind::ComboBox || c.kind == ControlKind::DropDownList)
            height = std::min(height, widget->sizeHint().height());   // the template's height includes the list
        // Geometry is relative to the owner, so a control on a page is placed from the page's
        // corner, not the dialog's.
        widget->setGeometry(units.x(c.x), units.y(c.y), units.x(c.width), height);
        widget->setEnabled(!(c.style & CsDisabled));
        // Under a parent that is not shown yet, a visible control appears together with it, while
        // one hidden here stays hidden until show() is called for it.
        widget->setVisible(!(c.style & CsHidden));
        // Adjacent radio buttons share a group until another kind of control or a CsGroup button
        // intervenes: radio A, radio B, label, radio C gives the groups A, B and C alone. Without
        // groups Qt would treat all radio buttons of one parent as a single choice.
        if (c.kind == ControlKind::RadioButton) {
            if (!radioGroup || (c.style & CsGroup)) {
                radioGroup = new QButtonGroup(parent);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(static_cast<QRadioButton*>(widget));
        } else {
            radioGroup = nullptr;
        }
        made.push_back(widget);
        // A control without an id still joins the tab order but cannot be addressed and notifies
        // nobody. Connecting comes after the set-up, so that the first tab becoming current, for
        // example, calls no handler.
        if (c.id != NoControlId) {
            impl.controls[c.id] = widget;
            connectNotifications(impl, c.id, widget);
        }
    }
    // The toolkit chains only controls that take the focus.
    QWidget* previous = nullptr;
    for (const std::size_t i : TabOrder(dialogTemplate.controls)) {
        if (made[i]->focusPolicy() == Qt::NoFocus)
            continue;
        // setTabOrder links two widgets at a time, so each one is tied to the last that takes the
        // focus. impl.tabOrder keeps the same sequence for focusFirstField.
        if (previous)
            QWidget::setTabOrder(previous, made[i]);
        previous = made[i];
        impl.tabOrder.emplace_back(made[i]);
    }
    return QSize(units.x(dialogTemplate.width), units.y(dialogTemplate.height));
}

// Puts the focus on the first usable control in tab order, unless one of the controls has it
// already. Does nothing when no control takes the focus or the first one has been destroyed.
void focusFirstField(const TemplateControls::Impl& impl)
{
    if (impl.tabOrder.empty() || !impl.tabOrder.front())
        return;
    // The window remembers its focus widget even while inactive. The ancestor test covers controls
    // that hand the focus to an inner widget, as a tab control does to its tab bar.
    if (QWidget* focus = impl.tabOrder.front()->window()->focusWidget())
        for (const QPointer<QWidget>& control : impl.tabOrder)
            if (control && (control == focus || control->isAncestorOf(focus)))
                return;
    for (const QPointer<QWidget>& control : impl.tabOrder) {
        QWidget* w = control.data();
        // isVisibleTo tells whether the control will show once its window does, so this also works
        // before the window is shown; controls on a tab page at the back are passed over.
        if (!w || !w->isEnabled() || !w->isVisibleTo(w->window()))
            continue;
        // The checked button stands for its whole group: with A, B and C and C checked, the focus
        // goes to C, not A.
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->group() && radio->group()->checkedButton())
            w = radio->group()->checkedButton();
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

TemplateControls::TemplateControls() : impl_(std::make_unique<Impl>()) {}

// Defined where Impl is a complete type, which deleting it through the pointer requires.
TemplateControls::~TemplateControls() = default;

bool TemplateControls::hasControl(int id) const { return controlAs<QWidget>(*impl_, id) != nullptr; }

namespace {

// The limit restricts typing only: a longer text put in by the program
// stays whole (Qt's own maximum length would cut it).
constexpr const char* kTypingLimit = "velmoraTypingLimit";

// Sets the larger of the limit and the present length: a limit of 10 with a text of 14 characters
// gives 14, so the text stays whole but cannot grow. A field without a limit is left alone.
void applyTypingLimit(QLineEdit& edit)
{
    const QVariant limit = edit.property(kTypingLimit);
    if (limit.isValid())
        edit.setMaxLength(std::max(limit.toInt(), static_cast<int>(edit.text().size())));
}

} // namespace

void TemplateControls::setText(int id, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    QWidget* widget = controlAs<QWidget>(*impl_, id);
    // For an unknown id the widget is null, which both the blocker and the casts below accept.
    QSignalBlocker quiet(widget);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(withoutMnemonics(text.c_str()));
    else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // A text longer than the typing limit is shown whole.
        edit->setMaxLength(32767);
        edit->setText(value);
        // The maximum has to be worked out again for the new text: with a limit of 10, a text of 3
        // characters brings it back to 10.
        applyTypingLimit(*edit);
    }
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->setPlainText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(value);
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // An editable box takes any text. In a drop-down list a text that is not an entry gives
        // index -1, which leaves nothing selected.
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(combo->findText(value));
    }
}

// A static text comes back without its mnemonic marks, since they were removed when it was set;
// buttons and group boxes return theirs. A list box gives the text of its current row, empty when
// there is none.
std::string TemplateControls::text(int id) const
{
    QWidget* widget = controlAs<QWidget>(*impl_, id);
    QString value;
    if (auto* label = qobject_cast<QLabel*>(widget))
        value = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        value = edit->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        value = plain->toPlainText();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        value = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        value = group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        value = combo->currentText();
    else if (auto* list = qobject_cast<QListWidget*>(widget))
        value = list->currentItem() ? list->currentItem()->text() : QString();
    return value.toStdString();
}

void TemplateControls::setTextLimit(int id, int characters)
{
    if (auto* memo = dynamic_cast<MemoEdit*>(controlAs<QPlainTextEdit>(*impl_, id))) {
        memo->setTypingLimit(characters);
        return;
    }
    // An editable combo box is limited through its inner line edit; a drop-down list has none, so
    // the call ends without effect.
    QLineEdit* edit = controlAs<QLineEdit>(*impl_, id);
    if (!edit) {
        if (auto* combo = controlAs<QComboBox>(*impl_, id))
            edit = combo->lineEdit();
    }
    if (!edit)
        return;
    // Kept on the widget as well, because setText lifts the maximum for a moment and needs the
    // limit to restore it.
    edit->setProperty(kTypingLimit, characters);
    applyTypingLimit(*edit);
}

void TemplateControls::setCheck(int id, int state)
{
    auto* button = controlAs<QAbstractButton>(*impl_, id);
    if (!button)
        return;
    QSignalBlocker quiet(button);
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        // 0 clears the box, 2 marks it partially, and any other value checks it.
        box->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
        return;
    }
    // An exclusive group keeps one button checked; clearing needs it lifted for a moment.
    QButtonGroup* group = button->group();
    if (group && !state)
        group->setExclusive(false);
    // Checking one button makes the group uncheck its neighbour. The neighbour's signals are not
    // blocked, but it sends no clicked, so the owner hears nothing.
    button->setChecked(state != 0);
    if (group && !state)
        group->setExclusive(true);
}

int TemplateControls::check(int id) const
{
    // The partial state is tested first because isChecked() is true for it as well.
    if (auto* box = controlAs<QCheckBox>(*impl_, id))
        return box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
    auto* button = controlAs<QAbstractButton>(*impl_, id);
    return button && button->isChecked() ? 1 : 0;
}

void TemplateControls::enable(int id, bool on)
{
    if (QWidget* widget = controlAs<QWidget>(*impl_, id))
        widget->setEnabled(on);
}

// Also false while a widget around the control is disabled, whatever was last passed to enable().
bool TemplateControls::isEnabled(int id) const
{
    QWidget* widget = controlAs<QWidget>(*impl_, id);
    return widget && widget->isEnabled();
}

void TemplateControls::show(int id, bool on)
{
    if (QWidget* widget = controlAs<QWidget>(*impl_, id))
        widget->setVisible(on);
}

void TemplateControls::setFocus(int id)
{
    QWidget* widget = controlAs<QWidget>(*impl_, id);
    if (!widget)
        return;
    // A control on a page of a tab control brings its page to the front first.
    for (QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget()) {
        // A tab widget keeps its pages in an inner stack, so a page's grandparent is the tab
        // widget. The walk goes on to the window, so nested tab controls are all turned to the
        // right page.
        QWidget* stack = page->parentWidget();
        if (auto* tabs = stack->parentWidget() ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            if (const int index = tabs->indexOf(page); index >= 0) {
                QSignalBlocker quiet(tabs);   // as setSelectedIndex: no notification from code
                tabs->setCurrentIndex(index);
            }
    }
    // Comes last, since a widget on a hidden page cannot take the focus at once.
    widget->setFocus();
}

// Asks for the focus the window remembers, so the answer holds even while another window is
// active.
int TemplateControls::focusedControl() const
{
    for (const auto& [id, control] : impl_->controls)
        if (control && control->window()->focusWidget() == control.data())
            return id;
    return NoControlId;
}

// In pixels relative to the control's parent, with right and bottom one past the last pixel: x 10
// and width 50 give a right of 60, where QRect::right() would say 59.
Rect TemplateControls::controlRect(int id) const
{
    const QWidget* widget = controlAs<QWidget>(*impl_, id);
    if (!widget)
        return {};
    const QRect r = widget->geometry();
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// The place is in the parent's pixels, as controlRect returns it, not in template units.
void TemplateControls::moveControl(int id, const Rect& place)
{
    if (QWidget* widget = controlAs<QWidget>(*impl_, id)) {
        const Rect n = place.normalised();
        widget->setGeometry(n.left, n.top, n.width(), n.height());
    }
}

// Runs the clicked handler just as a user's click would; a disabled button ignores it.
void TemplateControls::click(int id)
{
    if (auto* button = controlAs<QAbstractButton>(*impl_, id))
        button->click();
}

void TemplateControls::clearList(int id)
{
    QWidget* widget = controlAs<QWidget>(*impl_, id);
    // Emptying a list changes its current row, which would otherwise call the change handler.
    QSignalBlocker quiet(widget);
    if (auto* list = qobject_cast<QListWidget*>(widget))
        list->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->clear();
}

// Returns the index at which the text ended up, or -1 when the control is neither a list nor a
// combo box.
int TemplateControls::addString(int id, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    QWidget* widget = controlAs<QWidget>(*impl_, id);
    QSignalBlocker quiet(widget);
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // The constructor puts the item into the list, and a sorted list may move it, so its row
        // is asked for afterwards.
        auto* item = new QListWidgetItem(value, list);
        return list->row(item);
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        int index = combo->count();
        // Stops at the first entry that is not smaller: "fig" goes to index 1 between "apple" and
        // "pear". The comparison is by character code, so "Zoo" comes before "apple".
        if (combo->insertPolicy() == QComboBox::InsertAlphabetically)
            for (index = 0; index < combo->count() && combo->itemText(index) < value; ++index) {
            }
        // Qt makes the first entry added to an empty box current, which would overwrite the text
        // in an editable one.
        const QString kept = combo->currentText();
        combo->insertItem(index, value);
        if (combo->isEditable())
            combo->setEditText(kept);
        return index;
    }
    return -1;
}

int TemplateControls::count(int id) const
{
    if (auto* list = controlAs<QListWidget>(*impl_, id))
        return list->count();
    if (auto* combo = controlAs<QComboBox>(*impl_, id))
        return combo->count();
    return 0;
}

std::string TemplateControls::itemText(int id, int index) const
{
    // item() returns null for an index out of range, so it serves as the range check.
    if (auto* list = controlAs<QListWidget>(*impl_, id); list && list->item(index))
        return list->item(index)->text().toStdString();
    if (auto* combo = controlAs<QComboBox>(*impl_, id); combo && index >= 0 && index < combo->count())
        return combo->itemText(index).toStdString();
    return {};
}

// -1 means either that nothing is selected or that the id names no control with a selection.
int TemplateControls::selectedIndex(int id) const
{
    if (auto* list = controlAs<QListWidget>(*impl_, id))
        return list->currentRow();
    if (auto* combo = controlAs<QComboBox>(*impl_, id))
        return combo->currentIndex();
    if (auto* tabs = controlAs<QTabWidget>(*impl_, id))
        return tabs->currentIndex();
    return -1;
}

// An index of -1 clears the choice in a list or combo box; a tab control ignores an index without
// a page.
void TemplateControls::setSelectedIndex(int id, int index)
{
    QWidget* widget = controlAs<QWidget>(*impl_, id);
    QSignalBlocker quiet(widget);
    if (auto* list = qobject_cast<QListWidget*>(widget))
        list->setCurrentRow(index);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentIndex(index);
    else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        tabs->setCurrentIndex(index);
}

void TemplateControls::setScrollRange(int id, int minimum, int maximum)
{
    if (auto* bar = controlAs<QScrollBar>(*impl_, id)) {
        // A narrower range can move the value, from 80 to 50 under a new maximum of 50, and that
        // must not reach the change handler.
        QSignalBlocker quiet(bar);
        bar->setRange(minimum, maximum);
    }
}

void TemplateControls::setScrollPos(int id, int position)
{
    if (auto* bar = controlAs<QScrollBar>(*impl_, id)) {
        QSignalBlocker quiet(bar);
        // Qt holds the value within the range, so set the range first: with 0 to 99, a position of
        // 150 becomes 99.
        bar->setValue(position);
    }
}

int TemplateControls::scrollPos(int id) const
{
    auto* bar = controlAs<QScrollBar>(*impl_, id);
    return bar ? bar->value() : 0;
}

// Replaces any earlier handler for the id; an empty function silences it.
void TemplateControls::onChange(int id, std::function<void()> handler) { impl_->changeHandlers[id] = std::move(handler); }

void TemplateControls::onFocus(int id, std::function<void(bool gained)> handler)
{
    // Unlike onChange, this needs the control to exist already, because the watch is installed on
    // the widget itself.
    QWidget* widget = controlAs<QWidget>(*impl_, id);
    if (!widget || !impl_->receiver)
        return;
    // Deleting the earlier watch also removes it as an event filter, so a control never has two.
    // An empty handler therefore just ends the watching.
    delete impl_->focusWatches[id].data();
    if (!handler)
        return;
    // Only moves within the window: not its activation, nor a pop-up's.
    auto* watch = new FocusWatch(impl_->receiver.get(), FocusWatch::Moves::WithinWindow, std::move(handler));
    widget->installEventFilter(watch);
    impl_->focusWatches[id] = watch;
}

void TemplateControls::onDoubleClick(int id, std::function<void()> handler)
{
    impl_->doubleClickHandlers[id] = std::move(handler);
}

void TemplateControls::doubleClickItem(int id, int index)
{
    auto* list = controlAs<QListWidget>(*impl_, id);
    if (!list || !list->item(index))
        return;
    // Signals stay live here, so when the row differs the change handler runs before the
    // double-click handler, as with a real double click.
    list->setCurrentRow(index);
    emit list->itemDoubleClicked(list->item(index));
}

} // namespace plat
