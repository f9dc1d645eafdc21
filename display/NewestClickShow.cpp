#include "display/NewestClickShow.h"

#include "display/LoadedWave.h"

#include <utility>

NewestClickShow::NewestClickShow(std::function<void(OldClick&)> show) : show_(std::move(show)) {}

void NewestClickShow::Arrived(OldClick& click)
{
    click_ = &click;
    frame_.request();
}

void NewestClickShow::Forget(const OldClick* gone)
{
    if (click_ == gone)
        click_ = nullptr;
}

void NewestClickShow::ShowWaiting()
{
    OldClick* click = std::exchange(click_, nullptr);
    if (!click)
        return;
    // As a click shown at once: its waveform in memory while it is shown.
    const LoadedWave wave(*click);
    show_(*click);
}
