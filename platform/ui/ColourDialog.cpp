// The toolkit's colour dialog behind the colour seam of GuiUiServices.
#include "platform/ui/GuiUiServices.h"

#include "platform/gdi/private/PainterContext.h"
#include "platform/ui/private/GuiThread.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QColorDialog>

namespace plat {

// Off the GUI thread it returns nothing and leaves the request untouched.
std::optional<std::uint32_t> GuiUiServices::colourDialog(WindowHandle owner, ColourRequest& request)
{
    if (!isGuiThread())
        return std::nullopt;
    const int customCount = static_cast<int>(request.custom.size());
    // The toolkit keeps custom colours globally, not per dialog, so they are loaded before the
    // dialog opens.
    for (int i = 0; i < customCount; ++i)
        QColorDialog::setCustomColor(i, toQColor(request.custom[static_cast<std::size_t>(i)]));
    QWidget* widget = owner ? widgetOf(owner) : nullptr;
    QColorDialog dialog(toQColor(request.initial), widget ? widget->window() : nullptr);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Copied back before the result is tested: custom colours edited in a dialog that was then
    // cancelled are kept too.
    for (int i = 0; i < customCount; ++i)
        request.custom[static_cast<std::size_t>(i)] = fromQColor(QColorDialog::customColor(i));
    if (!chosen)
        return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

} // namespace plat
