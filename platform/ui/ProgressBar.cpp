/*
 * Passes range and position on to the QProgressBar found by id. No copy is kept here, so reads
 * come from the widget itself.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/ui/TemplateControls.h"
#include "platform/ui/private/TemplateControlsImpl.h"

#include <QProgressBar>

namespace plat {
namespace {

QProgressBar* bar(TemplateControls& controls, int id)
{
    return controlAs<QProgressBar>(controls.controlsImpl(), id);
}

} // namespace

ProgressBar::ProgressBar(TemplateControls& controls, int id) : controls_(controls), id_(id) {}

bool ProgressBar::exists() const { return bar(controls_, id_) != nullptr; }

void ProgressBar::setRange(int minimum, int maximum)
{
    if (QProgressBar* b = bar(controls_, id_))
        b->setRange(minimum, maximum);
}

void ProgressBar::setPosition(int position)
{
    // QProgressBar ignores values outside its range: with 0 to 100, setting 150 changes nothing,
    // so a wider range must be set first.
    if (QProgressBar* b = bar(controls_, id_))
        b->setValue(position);
}

int ProgressBar::position() const
{
    QProgressBar* b = bar(controls_, id_);
    return b ? b->value() : 0;
}

int ProgressBar::maximum() const
{
    QProgressBar* b = bar(controls_, id_);
    return b ? b->maximum() : 0;
}

} // namespace plat
