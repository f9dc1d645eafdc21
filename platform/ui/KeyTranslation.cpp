/*
 * Turns a Qt key code into a Windows virtual-key number, or 0 for a key it does not know. Function
 * keys, letters and digits are worked out by range, the others looked up in a table built on the
 * first call.
 */
#include "platform/ui/private/KeyTranslation.h"

#include "platform/ui/VirtualKeys.h"

#include <Qt>

#include <unordered_map>

namespace plat {

std::uint32_t virtualKeyOf(int qtKey)
{
    // Return and the keypad's Enter share one number, so a receiver cannot tell them apart.
    static const std::unordered_map<int, std::uint32_t> table = {
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
        {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
        {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
        {Qt::Key_Delete, VK_DELETE},
    };
    // Both numberings run without gaps: F5 is 4 past Key_F1 and so VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + static_cast<std::uint32_t>(qtKey - Qt::Key_F1);
    // Qt and Windows both use the ASCII code here, upper case for letters: A is 0x41 in each.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::uint32_t>(qtKey);
    auto it = table.find(qtKey);
    return it == table.end() ? 0 : it->second;
}

} // namespace plat
