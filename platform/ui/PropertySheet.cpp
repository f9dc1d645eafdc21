#include "platform/ui/PropertySheet.h"

#include "platform/core/Seams.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plat {

struct PropertyPage::PageImpl {
    QWidget* widget = nullptr;   // owned by the sheet's tab widget once added
    QSize size;
};

namespace {

// Escape and the title bar's close are Cancel.
class SheetDialog : public QDialog {
public:
    SheetDialog(QWidget* parent, std::function<void()> cancel) : QDialog(parent), cancel_(std::move(cancel)) {}
    void reject() override { cancel_(); }

private:
    std::function<void()> cancel_;
};

} // namespace

struct PropertySheet::Impl {
    PropertySheet& sheet;
    QPointer<SheetDialog> dialog;
    QTabWidget* tabs = nullptr;
    QPushButton* apply = nullptr;
    std::vector<PropertyPage*> pages;
    int current = -1;
    int result = 0;

    explicit Impl(PropertySheet& s) : sheet(s) {}

    void setUp(int index)
    {
        PropertyPage& page = *pages[std::size_t(index)];
        if (page.setUp_) return;
        page.setUp_ = true;
        page.setupWindow();
    }

    // The tab widget has already switched; a page that refuses to be left
    // brings it back.
    void tabChanged(int index)
    {
        if (index == current) return;
        if (current >= 0 && !pages[std::size_t(current)]->canLeave()) {
            const QSignalBlocker block(tabs);
            tabs->setCurrentIndex(current);
            return;
        }
        current = index;
        setUp(index);
    }

    // Asks the current page, then applies every page set up; false keeps
    // the sheet open on the page that refused.
    bool applyAll()
    {
        if (current >= 0 && !pages[std::size_t(current)]->canLeave()) return false;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            PropertyPage& page = *pages[i];
            if (!page.setUp_) continue;
            if (!page.apply()) {
                show(int(i));
                return false;
            }
        }
        apply->setEnabled(false);
        return true;
    }

    void show(int index)
    {
        const QSignalBlocker block(tabs);
        tabs->setCurrentIndex(index);
        current = index;
        setUp(index);
    }

    void finish(int code)
    {
        result = code;
        dialog->done(code);
    }

    void cancel()
    {
        for (PropertyPage* page : pages)
            if (page->setUp_) page->cancelled();
        finish(IDCANCEL);
    }

    void press(int id)
    {
        if (id == IDOK) {
            if (applyAll()) finish(IDOK);
        } else if (id == IDCANCEL) {
            cancel();
        } else if (id == ApplyButtonId) {
            applyAll();
        } else if (id == HelpButtonId && current >= 0) {
            pages[std::size_t(current)]->help();
        }
    }

    void start()
    {
        if (current < 0 && !pages.empty()) show(0);
        apply->setEnabled(false);
    }
};

PropertyPage::PropertyPage(const DialogTemplate& dialogTemplate, const std::string& title)
    : template_(dialogTemplate), title_(title.empty() ? std::string(dialogTemplate.caption) : title),
      page_(std::make_unique<PageImpl>())
{
    page_->widget = new QWidget;
    page_->size = buildControls(*this, page_->widget, dialogTemplate);
    page_->widget->setMinimumSize(page_->size);
    controlsImpl().clicked = [this](int id) { buttonClicked(id); };
}

PropertyPage::~PropertyPage()
{
    // A page outlives its sheet only if it was never added.
    if (!sheet_) delete page_->widget;
}

void PropertyPage::setModified(bool modified)
{
    if (sheet_ && sheet_->impl_->apply) sheet_->impl_->apply->setEnabled(modified);
}

PropertySheet::PropertySheet(const std::string& caption, WindowHandle parent) : impl_(std::make_unique<Impl>(*this))
{
    QWidget* owner = parent ? widgetOf(parent) : nullptr;
    impl_->dialog = new SheetDialog(owner ? owner->window() : nullptr, [this] { impl_->cancel(); });
    impl_->dialog->setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(impl_->dialog);
    impl_->tabs = new QTabWidget(impl_->dialog);
    layout->addWidget(impl_->tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const struct {
        int id;
        const char* text;
    } buttonTable[] = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ApplyButtonId, "&Apply"}, {HelpButtonId, "Help"}};
    for (const auto& b : buttonTable) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), impl_->dialog);
        button->setAutoDefault(false);
        button->setDefault(b.id == IDOK);
        QObject::connect(button, &QPushButton::clicked, impl_->dialog, [this, id = b.id] { impl_->press(id); });
        buttons->addWidget(button);
        if (b.id == ApplyButtonId) impl_->apply = button;
    }
    layout->addLayout(buttons);
    QObject::connect(impl_->tabs, &QTabWidget::currentChanged, impl_->dialog,
                     [this](int index) { impl_->tabChanged(index); });
}

PropertySheet::~PropertySheet()
{
    // The tab widget owns the page widgets; the pages stay with their owner.
    for (PropertyPage* page : impl_->pages) {
        page->sheet_ = nullptr;
        page->page_->widget = nullptr;
    }
    delete impl_->dialog.data();
}

void PropertySheet::addPage(PropertyPage& page)
{
    page.sheet_ = this;
    impl_->pages.push_back(&page);
    const QSignalBlocker block(impl_->tabs);
    impl_->tabs->addTab(page.page_->widget, QString::fromStdString(page.title()));
}

int PropertySheet::pageCount() const { return int(impl_->pages.size()); }

int PropertySheet::execute()
{
    impl_->start();
    impl_->result = 0;
    impl_->dialog->setModal(true);
    impl_->dialog->exec();
    return impl_->result;
}

void PropertySheet::showModeless()
{
    impl_->start();
    impl_->result = 0;
    impl_->dialog->setModal(false);
    impl_->dialog->show();
}

bool PropertySheet::isOpen() const { return impl_->dialog->isVisible(); }

bool PropertySheet::selectPage(int index)
{
    if (index < 0 || index >= pageCount()) return false;
    impl_->tabs->setCurrentIndex(index);
    return impl_->current == index;
}

int PropertySheet::currentPage() const { return impl_->current; }
void PropertySheet::pressButton(int id) { impl_->press(id); }
bool PropertySheet::isApplyEnabled() const { return impl_->apply->isEnabled(); }
int PropertySheet::result() const { return impl_->result; }

} // namespace plat
