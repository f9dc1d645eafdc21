/*
 * Passes painting, mouse input and size changes of a trigger window's client area to the owner,
 * and ignores them while no owner is set.
 */
#include "acquisition/windows/TriggerWindowView.h"

void TriggerWindowView::paint(plat::DrawContext& dc, const plat::Rect&)
{
    if (owner_)
        owner_->Paint(dc);
}

void TriggerWindowView::mouseDown(const plat::MouseEvent& e)
{
    if (!owner_)
        return;
    if (e.button == plat::MouseButton::Left)
        owner_->MouseDown(e.position);
    else if (e.button == plat::MouseButton::Right)
        owner_->RightClick(e.position);
}

void TriggerWindowView::mouseMove(const plat::MouseEvent& e)
{
    if (owner_)
        owner_->MouseMove(e.position);
}

// Only the left button's release goes on; a right click is already complete at its press, in
// mouseDown.
void TriggerWindowView::mouseUp(const plat::MouseEvent& e)
{
    if (owner_ && e.button == plat::MouseButton::Left)
        owner_->MouseUp(e.position);
}

void TriggerWindowView::mouseDoubleClick(const plat::MouseEvent& e)
{
    if (owner_ && e.button == plat::MouseButton::Left)
        owner_->DoubleClick();
}

void TriggerWindowView::sizeChanged(int, int)
{
    if (owner_)
        owner_->Sized();
}
