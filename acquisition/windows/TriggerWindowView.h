// The client area of a trigger window: a paint window that hands its
// painting, its mouse and its size changes to the window that owns it.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/PaintWindow.h"

class TriggerWindowViewOwner {
public:
    virtual void Paint(plat::DrawContext& dc) = 0;
    virtual void MouseDown(plat::Point p) = 0;
    virtual void MouseMove(plat::Point p) = 0;
    virtual void MouseUp(plat::Point p) = 0;
    virtual void DoubleClick() = 0;
    virtual void RightClick(plat::Point p) = 0;
    virtual void Sized() = 0;

protected:
    ~TriggerWindowViewOwner() = default;
};

class TriggerWindowView : public plat::PaintWindow {
public:
    // Until an owner is set (and after it is cleared) the view stays blank.
    void SetOwner(TriggerWindowViewOwner* owner) { owner_ = owner; }

    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void mouseDown(const plat::MouseEvent& e) override;
    void mouseMove(const plat::MouseEvent& e) override;
    void mouseUp(const plat::MouseEvent& e) override;
    void mouseDoubleClick(const plat::MouseEvent& e) override;
    void sizeChanged(int clientWidth, int clientHeight) override;

private:
    TriggerWindowViewOwner* owner_ = nullptr;
};
