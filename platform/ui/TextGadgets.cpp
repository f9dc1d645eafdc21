/*
 * Labels whose preferred width grows to fit the widest text shown and stays there when a shorter
 * one follows. showText() records that widest text, sizeHint() turns it into a cached size, and
 * changeEvent() measures it again when the font or style changes. Lookups by id go through one map
 * of labels.
 */
#include "platform/ui/private/TextGadgets.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace plat {

TextGadget::TextGadget(QWidget* parent, int widthInCharacters, const QString& widestSample)
    : QLabel(parent), widthInCharacters_(widthInCharacters), widestSample_(widestSample)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TextGadget::showText(const QString& text)
{
    if (text == QLabel::text())
        return;
    const int width = fontMetrics().horizontalAdvance(text);
    if (width > widestShownWidth_) {
        widestShown_ = text;
        widestShownWidth_ = width;
        // Dropped before setText(), so that a layout asking for the size afterwards gets the wider
        // one.
        hint_.reset();
    }
    setText(text);
}

QSize TextGadget::sizeHint() const
{
    if (hint_)
        return *hint_;
    const QFontMetrics metrics = fontMetrics();
    // The largest of four widths wins: 10 characters averaging 7 pixels (70), a sample of 60 and a
    // widest text of 85 give 85, before padding.
    const int textWidth = std::max({widthInCharacters_ * metrics.averageCharWidth(),
                                    metrics.horizontalAdvance(widestSample_), widestShownWidth_,
                                    metrics.horizontalAdvance(text())});
    const QMargins margins = contentsMargins();
    // The label's own inner margin and a little air on either side.
    const int padding = margins.left() + margins.right() + 2 * margin() + metrics.averageCharWidth();
    hint_ = QSize(textWidth + padding, QLabel::sizeHint().height());
    return *hint_;
}

void TextGadget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The old width was measured in the old font; keeping the text itself makes this possible.
        widestShownWidth_ = fontMetrics().horizontalAdvance(widestShown_);
        hint_.reset();
    }
    QLabel::changeEvent(event);
}

bool TextGadgets::setText(std::uint32_t id, const std::string& text)
{
    auto it = labels.find(id);
    if (it == labels.end())
        return false;
    it->second->showText(QString::fromStdString(text));
    return true;
}

std::string TextGadgets::text(std::uint32_t id) const
{
    auto it = labels.find(id);
    return it == labels.end() ? std::string() : it->second->text().toStdString();
}

} // namespace plat
