// Runs the toolkit's own loop, as the program does, until a condition
// holds: for tests and benchmarks that must see the program take its events
// and messages in the order the loop gives them.
#pragma once
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

namespace toolkitloop {

// Looks at done() between the loop's events; false once `limit` has passed
// without it holding.
inline bool LoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::minutes(2))
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer look;
    bool held = false;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) {
            held = true;
            loop.quit();
        }
    });
    look.start(1);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return held;
}

} // namespace toolkitloop
