// Private to platform_gui: text gadgets by id, as status bars and tool bars
// hold them.
#pragma once
#include <QLabel>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace plat {

// A recessed, left-aligned label that is never narrower than its text: as
// wide as the given number of characters, as the widest sample text and as
// the widest text it has shown, all measured in its current font. It grows
// and never shrinks, so that a changing number does not shake the bar.
class TextGadget : public QLabel {
public:
    TextGadget(QWidget* parent, int widthInCharacters, const QString& widestSample = {});
    void showText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    int widthInCharacters_;
    QString widestSample_;
    QString widestShown_;
    // Widths in the current font, measured again when the font changes: a
    // status text changes many times a second and its size rarely.
    int widestShownWidth_ = 0;
    mutable std::optional<QSize> hint_;
};

struct TextGadgets {
    std::map<std::uint32_t, TextGadget*> labels;

    bool has(std::uint32_t id) const { return labels.count(id) != 0; }
    bool setText(std::uint32_t id, const std::string& text);
    std::string text(std::uint32_t id) const;
};

} // namespace plat
