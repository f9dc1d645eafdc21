// Private to platform_gui: the Qt side of template controls.
#pragma once
#include "platform/ui/TemplateControls.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace plat {

struct TemplateControls::Impl {
    // A control the toolkit has destroyed (with a window that owned it)
    // reads as null: the calls on it do nothing.
    std::map<int, QPointer<QWidget>> controls;
    std::map<int, std::function<void()>> changeHandlers;
    std::map<int, std::function<void()>> doubleClickHandlers;
    std::map<int, QPointer<QObject>> focusWatches;   // children of the receiver
    // The controls that take the focus, in Tab order (TabOrder.h).
    std::vector<QPointer<QWidget>> tabOrder;
    std::function<void(int id)> clicked;   // button clicks, set by the owner
    // The receiver of the controls' notifications: they reach the handlers
    // only while it lives.
    std::unique_ptr<QObject> receiver = std::make_unique<QObject>();

    // Cuts the controls off from the handlers. An owner calls it before it
    // destroys its controls, so that nothing a control sends while it goes
    // reaches an owner that is already partly destroyed.
    void disconnect()
    {
        receiver.reset();
        clicked = nullptr;
        changeHandlers.clear();
        doubleClickHandlers.clear();
    }
};

// The control with that id as a T (a QObject class); null when there is
// none, it is gone or it is no T.
template <class T>
T* controlAs(const TemplateControls::Impl& impl, int id)
{
    auto it = impl.controls.find(id);
    return it == impl.controls.end() ? nullptr : qobject_cast<T*>(it->second.data());
}

// Makes the template's controls in parent (sized to the template) and
// returns the size of the client area in pixels.
QSize buildControls(TemplateControls& controls, QWidget* parent, const DialogTemplate& dialogTemplate);

// Unless one of these controls has the focus, the first of them in Tab
// order that can take it gets it (a radio group's checked button), so the
// keyboard starts at the first field, not at a button or tab bar the
// toolkit picks.
void focusFirstField(const TemplateControls::Impl& impl);

} // namespace plat
