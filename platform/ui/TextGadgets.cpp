#include "platform/ui/private/TextGadgets.h"

#include <QFontMetrics>

namespace plat {

QLabel* makeTextGadget(QWidget* parent, int widthInCharacters)
{
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFontMetrics metrics(label->font());
    const int margins = 2 * label->frameWidth() + 4;
    label->setFixedWidth(widthInCharacters * metrics.averageCharWidth() + margins);
    return label;
}

bool TextGadgets::setText(std::uint32_t id, const std::string& text)
{
    auto it = labels.find(id);
    if (it == labels.end())
        return false;
    it->second->setText(QString::fromStdString(text));
    return true;
}

std::string TextGadgets::text(std::uint32_t id) const
{
    auto it = labels.find(id);
    return it == labels.end() ? std::string() : it->second->text().toStdString();
}

} // namespace plat
