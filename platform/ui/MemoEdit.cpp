/*
 * A plain-text edit with a length limit that both typing and pasting check through room(); with
 * enterToParent_ set it stays single-line, handing Enter to its parent and turning pasted line
 * breaks into spaces.
 */
#include "platform/ui/private/MemoEdit.h"

#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>
#include <climits>

namespace plat {

MemoEdit::MemoEdit(const QString& text, bool enterToParent, QWidget* parent)
    : QPlainTextEdit(text, parent), enterToParent_(enterToParent)
{
}

// How many more characters may be typed in place of the selection.
int MemoEdit::room() const
{
    if (limit_ < 0)
        return INT_MAX;
    // The selection counts as free because the insertion replaces it: limit 10, 8 characters of
    // which 3 are selected, leaves 5.
    const int selected = static_cast<int>(textCursor().selectedText().size());
    return std::max(0, limit_ - static_cast<int>(toPlainText().size()) + selected);
}

void MemoEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterToParent_) {
        event->ignore();
        return;
    }
    // Backspace, arrows and Ctrl shortcuts carry no printable text, so they still work when the
    // edit is full.
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint();
    if ((typing || enter) && room() < std::max<int>(1, static_cast<int>(event->text().size()))) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::insertFromMimeData(const QMimeData* source)
{
    QString text = source->text();
    if (enterToParent_)
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    insertPlainText(text.left(room()));
}

} // namespace plat
