/*
 * Turns message-box and file-dialog requests into Qt widgets. Both first ask which thread is
 * calling: on the GUI thread a modal dialog runs and its outcome is translated for the caller,
 * while from elsewhere a message box is queued to the GUI thread and a file dialog is refused. The
 * modal and the queued box are filled by the same helper, which reads the buttons from the lowest
 * four style bits and the icon from the next four.
 */
#include "platform/ui/GuiUiServices.h"

#include "platform/ui/Application.h"
#include "platform/ui/private/GuiThread.h"
#include "platform/ui/private/WorkerBoxes.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace plat {

// The object name of boxes shown for other threads, by which they can be told from the modal ones.
const char* const kWorkerBoxName = "velmoraWorkerBox";

namespace {

// One layout of buttons: the low style bits that select it, and each Qt button paired with the id
// the caller gets back.
struct ButtonSet {
    unsigned style;
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;   // left to right
};

const std::vector<ButtonSet>& buttonSets()
{
    using B = QMessageBox;
    static const std::vector<ButtonSet> sets = {
        {MB_OK, {{B::Ok, IDOK}}},
        {MB_OKCANCEL, {{B::Ok, IDOK}, {B::Cancel, IDCANCEL}}},
        {MB_ABORTRETRYIGNORE, {{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}}},
        {MB_YESNOCANCEL, {{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}}},
        {MB_YESNO, {{B::Yes, IDYES}, {B::No, IDNO}}},
        {MB_RETRYCANCEL, {{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}}},
    };
    return sets;
}

QMessageBox::Icon iconOf(unsigned style)
{
    // The mask drops the button and default-button bits, so MB_YESNO | MB_ICONQUESTION is seen
    // here as MB_ICONQUESTION alone.
    switch (style & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The first name available wins: the caller's caption, the application object's name, then the
// name Qt holds when there is no application object.
QString captionOf(const std::string& caption)
{
    if (!caption.empty())
        return QString::fromStdString(caption);
    if (Application* app = Application::instance())
        return QString::fromStdString(app->name());
    return QCoreApplication::applicationName();
}

// Fills the box; returns the answer of each button.
std::map<QAbstractButton*, int> prepareBox(QMessageBox& box, const std::string& text, const std::string& caption,
                                           unsigned style)
{
    box.setWindowTitle(captionOf(caption));
    box.setText(QString::fromStdString(text));
    box.setIcon(iconOf(style));
    // The first set, a lone OK button, stands when the low four bits match no entry.
    const ButtonSet* set = &buttonSets().front();
    for (const ButtonSet& candidate : buttonSets())
        if (candidate.style == (style & 0xF))
            set = &candidate;
    // Keyed by the button objects, which belong to the box, so the map is of use only while the
    // box lives.
    std::map<QAbstractButton*, int> answers;
    const int answer = defaultAnswer(style);
    for (auto [button, id] : set->buttons) {
        QPushButton* made = box.addButton(button);
        answers[made] = id;
        if (id == answer)
            box.setDefaultButton(made);
        // Escape counts as this button: Cancel in a set that has it, or the only button, so that a
        // plain OK box can be dismissed from the keyboard.
        if (id == IDCANCEL || (set->buttons.size() == 1))
            box.setEscapeButton(made);
    }
    return answers;
}

// The top-level window around the owner, so that the dialog belongs to the whole window even when
// the handle is that of a child; null, hence a dialog without parent, for no handle or one without
// a widget.
QWidget* ownerWidget(WindowHandle owner)
{
    QWidget* widget = owner ? widgetOf(owner) : nullptr;
    return widget ? widget->window() : nullptr;
}

// Strips spaces only, not tabs. " a b " has its first other character at 1 and its last at 3,
// which gives "a b"; a text of nothing but spaces gives an empty one.
std::string trimmed(const std::string& text)
{
    auto first = text.find_first_not_of(' ');
    auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

int GuiUiServices::messageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                              unsigned style)
{
    if (!isGuiThread()) {
        // The texts are captured by value because the caller has moved on by the time the box is
        // made; the owner's widget is looked up inside, on the GUI thread.
        runOnGuiThread([owner, text, caption, style] {
            auto* box = new QMessageBox(ownerWidget(owner));
            // Nobody keeps a pointer to this box, so it has to delete itself when closed.
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setObjectName(QString::fromLatin1(kWorkerBoxName));
            prepareBox(*box, text, caption, style);
            box->setModal(false);
            box->show();
        });
        return defaultAnswer(style);
    }
    QMessageBox box(ownerWidget(owner));
    auto answers = prepareBox(box, text, caption, style);
    box.exec();
    // A box that ends without a known button, where clickedButton() may be null, gives the style's
    // default answer.
    auto it = answers.find(box.clickedButton());
    return it == answers.end() ? defaultAnswer(style) : it->second;
}

std::optional<std::string> GuiUiServices::fileDialog(WindowHandle owner, const FileDialogRequest& request)
{
    if (!isGuiThread())
        return std::nullopt;
    QFileDialog dialog(ownerWidget(owner), QString::fromStdString(request.title),
                       QString::fromStdString(request.folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.pickFolder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        const bool anyName = request.save || request.newName;
        dialog.setFileMode(anyName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        QStringList filters;
        for (const std::string& filter : nameFilters(request.filter))
            filters << QString::fromStdString(filter);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        std::string extension = request.defaultExtension;
        // ".clk" and "clk" both end as the suffix "clk".
        if (!extension.empty() && extension.front() == '.')
            extension.erase(0, 1);
        dialog.setDefaultSuffix(QString::fromStdString(extension));
        if (!request.fileName.empty())
            dialog.selectFile(QString::fromStdString(request.fileName));
    }
    // An accepted dialog without a selected file counts as cancelled, which also keeps front() off
    // an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::vector<std::string> GuiUiServices::nameFilters(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at each bar and keeps empty parts: "A|*.a|" gives "A", "*.a" and "". After a trailing
    // bar start equals the length, which substr still accepts; an empty filter gives no parts.
    while (start <= filter.size() && !filter.empty()) {
        std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<std::string> result;
    // Parts are taken in pairs of description and patterns; a last part without a partner is
    // ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // The search for the bracket comes before back(), which must not be called on an empty
        // description. The last bracket is the one cut off: "Clicks (old) (*.clk)" keeps "Clicks
        // (old)".
        std::string description = parts[i];
        // The description's own "(*.clk)" is replaced by the patterns in the toolkit's form.
        if (auto open = description.rfind('('); open != std::string::npos && description.back() == ')')
            description = trimmed(description.substr(0, open));
        std::string patterns;
        std::size_t from = 0;
        // "*.clk; *.wav;" becomes "*.clk *.wav": semicolons turn into single spaces and empty
        // patterns are skipped. The piece without a semicolon after it is the last.
        for (;;) {
            std::size_t semicolon = parts[i + 1].find(';', from);
            std::string pattern = trimmed(parts[i + 1].substr(from, semicolon == std::string::npos ? semicolon
                                                                                                 : semicolon - from));
            if (pattern == "*.*")
                pattern = "*";   // every file, with or without an extension
            if (!pattern.empty())
                patterns += (patterns.empty() ? "" : " ") + pattern;
            if (semicolon == std::string::npos)
                break;
            from = semicolon + 1;
        }
        result.push_back(description + " (" + patterns + ")");
    }
    return result;
}

} // namespace plat
