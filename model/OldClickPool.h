// Where clicks live in memory: OldClick's own operator new and delete take
// a click's room from chunks of 4096 rooms instead of one heap block per
// click, so that loading a section of a million clicks makes a few hundred
// allocations. Deleting a click is unchanged for its callers (delete, or
// its unique_ptr, wherever and in whatever order): its room goes back to
// its chunk, and a chunk whose last click is deleted goes back to the heap
// (one empty chunk is kept for the clicks that come next).
//
// Threads: any (the detection thread makes clicks that the GUI thread
// deletes); one lock guards the pool.
#pragma once
#include <cstddef>

namespace clickpool {

// Room for an object of that many bytes (a click; anything larger comes
// from the heap); never null (std::bad_alloc when memory runs out).
void* Take(std::size_t bytes);
// Gives back what Take gave; null is ignored.
void Give(void* room) noexcept;

// Chunks held from the heap, the kept empty one included (for tests).
std::size_t ChunkCount();

} // namespace clickpool
