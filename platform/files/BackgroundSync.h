// Makes what was written to a file durable without the writer waiting for
// the disk: a worker thread flushes the file to the disk (data and the size
// that reaches it) through a descriptor of its own, so that the writer's
// own flush still hears of a write that failed. A file written by megabytes and
// flushed now and then as it grows leaves its last flush only the newest
// part to wait for, and a crash loses less.
//
// Any thread may call; the caller may close its descriptor as soon as the
// call returns. A request for a file whose flush has not started yet is
// taken into that one.
#pragma once

namespace plat {

void syncInBackground(int fd);

// Waits until every flush asked for before the call has ended.
void waitForBackgroundSyncs();

} // namespace plat
