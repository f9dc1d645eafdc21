#include "platform/ui/ToolBar.h"

#include "platform/ui/private/ToolBarImpl.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace plat {
namespace {

constexpr int kGlyphWidth = 20;
constexpr int kGlyphHeight = 18;

QIcon glyphIcon(const ToolBarEntry& entry)
{
    if (entry.glyph && entry.glyph->pixels) {
        QImage image(entry.glyph->width, entry.glyph->height, QImage::Format_ARGB32);
        for (int y = 0; y < entry.glyph->height; ++y)
            for (int x = 0; x < entry.glyph->width; ++x)
                image.setPixel(x, y, entry.glyph->pixels[y * entry.glyph->width + x]);
        return QIcon(QPixmap::fromImage(image));
    }
    // No glyph: the button's label (or its id) in a small frame.
    QPixmap pixmap(kGlyphWidth, kGlyphHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 128));
    painter.drawRect(1, 1, kGlyphWidth - 3, kGlyphHeight - 3);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    QString label = *entry.label ? QString::fromUtf8(entry.label) : QString::number(entry.id);
    painter.drawText(QRect(1, 1, kGlyphWidth - 2, kGlyphHeight - 2), Qt::AlignCenter, label);
    return QIcon(pixmap);
}

QWidget* blankSeparator(QWidget* parent, int pixels)
{
    auto* gap = new QWidget(parent);
    gap->setFixedWidth(pixels);
    return gap;
}

} // namespace

void buildToolBar(ToolBar& toolBar, QMainWindow* window, const QString& caption, ToolBarTable table,
                  int fontPointSize, const std::function<QAction*(const ToolBarEntry&)>& actionFor,
                  const std::function<void(QWidget* button, std::uint32_t id)>& watchButton)
{
    ToolBar::Impl& impl = toolBar.impl();
    impl.window = window;
    QToolBar* bar = impl.bar;
    bar->setWindowTitle(caption);
    bar->setObjectName(caption);
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setIconSize(QSize(kGlyphWidth, kGlyphHeight));
    if (fontPointSize > 0) {
        QFont font = bar->font();
        font.setPointSize(fontPointSize);
        bar->setFont(font);
    }
    for (const ToolBarEntry& entry : table) {
        switch (entry.kind) {
        case ToolBarEntry::Button: {
            QAction* action = actionFor(entry);
            if (action->icon().isNull())
                action->setIcon(glyphIcon(entry));
            bar->addAction(action);
            watchButton(bar->widgetForAction(action), entry.id);
            break;
        }
        case ToolBarEntry::Separator:
            bar->addWidget(blankSeparator(bar, entry.width));
            break;
        case ToolBarEntry::TextGadget: {
            QLabel* label = makeTextGadget(bar, entry.width);
            label->setFont(bar->font());
            bar->addWidget(label);
            impl.gadgets.labels[entry.id] = label;
            break;
        }
        }
    }
    window->addToolBar(Qt::TopToolBarArea, bar);
}

ToolBar::ToolBar() : impl_(std::make_unique<Impl>()) { impl_->bar = new QToolBar; }

ToolBar::~ToolBar() { delete impl_->bar.data(); }

std::string ToolBar::caption() const { return impl_->bar->windowTitle().toStdString(); }

void ToolBar::dockAtTop()
{
    if (!impl_->window)
        return;
    impl_->window->removeToolBar(impl_->bar);
    impl_->window->addToolBar(Qt::TopToolBarArea, impl_->bar);
    impl_->bar->show();
}

bool ToolBar::isFloating() const { return impl_->bar->isFloating(); }

bool ToolBar::hasGadget(std::uint32_t id) const { return impl_->gadgets.has(id); }
bool ToolBar::setText(std::uint32_t id, const std::string& text) { return impl_->gadgets.setText(id, text); }
std::string ToolBar::text(std::uint32_t id) const { return impl_->gadgets.text(id); }

} // namespace plat
