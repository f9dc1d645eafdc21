#include "platform/ui/private/TabOrder.h"

#include <algorithm>
#include <limits>

namespace plat {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

bool IsPushButton(const ControlTemplate& c)
{
    return c.kind == ControlKind::Button || c.kind == ControlKind::DefaultButton;
}

long Area(const ControlTemplate& c) { return long{c.width} * c.height; }

// Whether the middle of `inner` lies inside the group box `group`, on the
// same page.
bool InGroup(const ControlTemplate& inner, const ControlTemplate& group)
{
    if (group.kind != ControlKind::GroupBox || inner.page != group.page || &inner == &group)
        return false;
    const int x = inner.x + inner.width / 2, y = inner.y + inner.height / 2;
    return x > group.x && x < group.x + group.width && y > group.y && y < group.y + group.height &&
           Area(inner) < Area(group);
}

class Ordering {
public:
    explicit Ordering(std::span<const ControlTemplate> controls) : c_(controls), parent_(controls.size(), kNone)
    {
        // Each control belongs to the smallest group box around it.
        for (std::size_t i = 0; i < c_.size(); ++i)
            for (std::size_t g = 0; g < c_.size(); ++g)
                if (InGroup(c_[i], c_[g]) && (parent_[i] == kNone || Area(c_[g]) < Area(c_[parent_[i]])))
                    parent_[i] = g;
    }

    std::vector<std::size_t> Order()
    {
        std::vector<std::size_t> top, commands;
        for (std::size_t i = 0; i < c_.size(); ++i)
            if (c_[i].page == 0 && parent_[i] == kNone)
                (IsCommandButton(i) ? commands : top).push_back(i);
        std::vector<std::size_t> order;
        Append(order, top);
        for (const std::size_t i : Rows(commands))
            order.push_back(i);
        return order;
    }

private:
    // A push button outside every group box, wholly below or wholly right
    // of every other control on the dialog itself.
    bool IsCommandButton(std::size_t b) const
    {
        if (!IsPushButton(c_[b]))
            return false;
        bool below = true, right = true;
        for (std::size_t i = 0; i < c_.size(); ++i) {
            if (c_[i].page != 0 || parent_[i] != kNone || IsPushButton(c_[i]))
                continue;
            below = below && c_[b].y >= c_[i].y + c_[i].height;
            right = right && c_[b].x >= c_[i].x + c_[i].width;
        }
        return below || right;
    }

    // Items in rows: sorted from the top, an item joins the row of the first
    // item of that row when its top lies above that item's middle; each row
    // from the left.
    std::vector<std::size_t> Rows(std::vector<std::size_t> items) const
    {
        std::stable_sort(items.begin(), items.end(), [&](std::size_t a, std::size_t b) {
            return c_[a].y != c_[b].y ? c_[a].y < c_[b].y : c_[a].x < c_[b].x;
        });
        for (auto row = items.begin(); row != items.end();) {
            const ControlTemplate& first = c_[*row];
            auto end = std::find_if(row + 1, items.end(),
                                    [&](std::size_t i) { return c_[i].y >= first.y + first.height / 2; });
            std::stable_sort(row, end, [&](std::size_t a, std::size_t b) { return c_[a].x < c_[b].x; });
            row = end;
        }
        return items;
    }

    // The items in reading order, each group box followed by its own
    // controls and each tab control by its pages' controls.
    void Append(std::vector<std::size_t>& order, const std::vector<std::size_t>& items)
    {
        for (const std::size_t i : Rows(items)) {
            order.push_back(i);
            if (c_[i].kind == ControlKind::GroupBox)
                Append(order, ChildrenOf(i));
            // The pages belong to the one tab control (the first).
            if (c_[i].kind == ControlKind::TabControl && !pagesPlaced_) {
                pagesPlaced_ = true;
                for (int page = 1; page <= LastPage(); ++page)
                    Append(order, TopOfPage(static_cast<std::uint8_t>(page)));
            }
        }
    }

    std::vector<std::size_t> ChildrenOf(std::size_t group) const
    {
        std::vector<std::size_t> children;
        for (std::size_t i = 0; i < c_.size(); ++i)
            if (parent_[i] == group)
                children.push_back(i);
        return children;
    }

    int LastPage() const
    {
        int last = 0;
        for (const ControlTemplate& c : c_)
            last = std::max(last, int{c.page});
        return last;
    }

    std::vector<std::size_t> TopOfPage(std::uint8_t page) const
    {
        std::vector<std::size_t> items;
        for (std::size_t i = 0; i < c_.size(); ++i)
            if (c_[i].page == page && parent_[i] == kNone)
                items.push_back(i);
        return items;
    }

    std::span<const ControlTemplate> c_;
    std::vector<std::size_t> parent_;
    bool pagesPlaced_ = false;
};

} // namespace

std::vector<std::size_t> TabOrder(std::span<const ControlTemplate> controls)
{
    std::vector<std::size_t> order = Ordering(controls).Order();
    // Controls of pages that no tab control shows keep their template order
    // at the end, so that every control is in the order once.
    std::vector<bool> placed(controls.size(), false);
    for (const std::size_t i : order)
        placed[i] = true;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (!placed[i])
            order.push_back(i);
    return order;
}

} // namespace plat
