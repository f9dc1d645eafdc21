// Private to platform_gui: the multi-line edit of dialog templates (Edit
// with CsMultiline). With CsEnterToParent, Enter does not break the line:
// it goes on to the dialog, which presses its default button. A typing
// limit, when set, stops typing and pasting at that many characters; a
// longer text put in by the program stays whole.
#pragma once
#include <QPlainTextEdit>

namespace plat {

class MemoEdit : public QPlainTextEdit {
public:
    MemoEdit(const QString& text, bool enterToParent, QWidget* parent);

    void setTypingLimit(int characters) { limit_ = characters; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int room() const;

    bool enterToParent_;
    int limit_ = -1;   // -1: no limit
};

} // namespace plat
