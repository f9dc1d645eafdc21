// A progress bar of a dialog template (ControlKind::ProgressBar): a range,
// 0 to 100 until set, and a position within it.
//
// A ProgressBar is a handle onto the control with an id among a dialog's
// controls, made whenever it is needed; a control that does not exist (or
// is gone) counts as absent and the calls do nothing.
//
// Threads: GUI thread only.
#pragma once

namespace plat {

class TemplateControls;

class ProgressBar {
public:
    ProgressBar(TemplateControls& controls, int id);

    bool exists() const;
    void setRange(int minimum, int maximum);
    void setPosition(int position);
    int position() const;
    int maximum() const;

private:
    TemplateControls& controls_;
    int id_;
};

} // namespace plat
