/*
 * Collects items in order and offers them to an installed chooser or, without one, to the user
 * through a QMenu. track() builds the menu, blocks until it closes and maps the chosen action back
 * to its id; trackAndPost() builds on it. Items belong to each PopupMenu, while the chooser and
 * the grab path are shared by the whole process.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/core/MessageCore.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/private/ImageListImpl.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace plat {
namespace {

PopupMenu::Chooser& chooser()
{
    static PopupMenu::Chooser instance;
    return instance;
}

std::string& grabPath()
{
    static std::string path;
    return path;
}

// A chooser may only pick what the user could: an enabled item of the menu.
bool choosable(const std::vector<PopupItem>& items, std::uint32_t id)
{
    // Separators carry id 0 and are not greyed, so without the first test a chooser's 0 would
    // match one.
    return id != 0 && std::any_of(items.begin(), items.end(),
                                  [id](const PopupItem& item) { return item.id == id && !item.greyed; });
}

} // namespace

void PopupMenu::append(std::uint32_t id, const std::string& text, bool checked, bool greyed)
{
    items_.push_back({id, text, checked, greyed, nullptr, -1});
}

void PopupMenu::appendWithImage(std::uint32_t id, const std::string& text, std::shared_ptr<const ImageList> images,
                                int image, bool checked, bool greyed)
{
    items_.push_back({id, text, checked, greyed, std::move(images), image});
}

// A default item has id 0, which track() turns into a separator.
void PopupMenu::appendSeparator() { items_.push_back({}); }

std::uint32_t PopupMenu::track(WindowHandle window, Point at) const
{
    if (const Chooser& choose = chooser()) {
        const std::uint32_t id = choose(items_);
        return choosable(items_, id) ? id : 0;
    }
    QWidget* owner = widgetOf(window);
    // The menu belongs to the window and goes with it, even if the window
    // is destroyed while the menu is open.
    QPointer<QMenu> menu = new QMenu(owner);
    for (const PopupItem& item : items_) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        action->setData(QVariant::fromValue<quint32>(item.id));
        action->setEnabled(!item.greyed);
        // Qt ignores setChecked() on an action that is not checkable, so this comes first.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        if (item.images && item.image >= 0 && item.image < item.images->count())
            action->setIcon(QIcon(QPixmap::fromImage(item.images->impl().images[static_cast<std::size_t>(item.image)])));
    }
    // Taking the path out empties it, so just one menu is grabbed. The timer is set before exec()
    // because exec() blocks; it fires in the menu's own event loop.
    if (!grabPath().empty())
        QTimer::singleShot(0, menu, [menu, path = std::exchange(grabPath(), {})] {
            menu->grab().save(QString::fromStdString(path), "PNG");
            menu->close();
        });
    const QPoint local(at.x, at.y);
    // Without an owner widget the point is taken as screen coordinates.
    QAction* chosen = menu->exec(owner ? owner->mapToGlobal(local) : local);
    const std::uint32_t id = chosen ? chosen->data().value<quint32>() : 0;
    // The id is read before this because the menu owns its actions. If the window took the menu
    // with it, the pointer is null and delete does nothing.
    delete menu.data();
    return id;
}

std::uint32_t PopupMenu::trackAndPost(WindowHandle window, Point at, WindowHandle target) const
{
    const std::uint32_t id = track(window, at);
    if (id != 0)
        postMessage(target, WM_COMMAND, id);
    return id;
}

void PopupMenu::grabNextShownTo(const std::string& path) { grabPath() = path; }

PopupMenu::Chooser PopupMenu::setChooser(Chooser chooser_)
{
    return std::exchange(chooser(), std::move(chooser_));
}

} // namespace plat
