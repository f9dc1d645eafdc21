// Answers the toolkit's modal dialog of one kind in tests: while the code
// under test waits in the dialog, a timer looks for it and, once it shows,
// hands it to the answer, which must close it.
#pragma once
#include <QApplication>
#include <QTimer>

#include <functional>

template <class Dialog>
class ModalDialogAnswer {
public:
    explicit ModalDialogAnswer(std::function<void(Dialog&)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible())
                answer_(*dialog);
        });
        timer_.start();
    }

private:
    std::function<void(Dialog&)> answer_;
    QTimer timer_;
};
