/*
 * Hands out equal rooms cut from large chunks, each with a header in front of the payload that
 * leads Give back to the owning chunk. Take serves from the first chunk on a list of those with
 * free rooms; a full chunk leaves the list and returns when one of its rooms is given back. A
 * chunk that becomes empty is kept as the spare or freed if there already is one. Requests larger
 * than a click get their own heap block, marked by a null chunk pointer. One mutex guards the
 * list, the spare and the counts.
 */
#include "model/OldClickPool.h"

#include "model/OldClick.h"

#include <mutex>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CLICKPOOL_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define CLICKPOOL_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define CLICKPOOL_POISON(address, size) ((void)(address), (void)(size))
#define CLICKPOOL_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace clickpool {
namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
// Rounds up to a multiple of the alignment: with 16, 100 bytes become 115 / 16 * 16 = 112.
constexpr std::size_t RoundUp(std::size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }

constexpr std::size_t kRoomsPerChunk = 4096;
// What a room holds: a click.
constexpr std::size_t kPayloadBytes = RoundUp(sizeof(OldClick));

struct Chunk;

// Before each room's payload: its chunk (null: a block of its own from the
// heap) and, while the room is free, the next free room of the chunk. A
// freed payload is poisoned for the address sanitizer; this header is not.
struct alignas(kAlign) RoomHeader {
    Chunk* chunk = nullptr;
    RoomHeader* nextFree = nullptr;
};
// Both parts are multiples of kAlign, which keeps every payload in a row of rooms aligned.
constexpr std::size_t kRoomBytes = sizeof(RoomHeader) + kPayloadBytes;

// Sits at the start of its block, with the rooms right behind it. It is listed while it has both
// taken and free rooms; a full chunk and the empty spare are not listed.
struct alignas(kAlign) Chunk {
    Chunk* previous = nullptr;     // in the list of chunks with free rooms
    Chunk* next = nullptr;
    bool listed = false;
    std::size_t live = 0;          // rooms taken
    std::size_t fresh = 0;         // rooms from here on were never taken
    RoomHeader* freed = nullptr;   // rooms given back

    RoomHeader* Room(std::size_t index)
    {
        auto* first = reinterpret_cast<std::byte*>(this) + sizeof(Chunk);
        return reinterpret_cast<RoomHeader*>(first + index * kRoomBytes);
    }
};
constexpr std::size_t kChunkBytes = sizeof(Chunk) + kRoomsPerChunk * kRoomBytes;

void* PayloadOf(RoomHeader* room) { return reinterpret_cast<std::byte*>(room) + sizeof(RoomHeader); }
RoomHeader* HeaderOf(void* payload)
{
    return reinterpret_cast<RoomHeader*>(static_cast<std::byte*>(payload) - sizeof(RoomHeader));
}

class Pool {
public:
    ~Pool() = delete;   // lives to the end of the process: clicks may outlive statics

    void* Take()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Chunk* chunk = open_;
        if (!chunk) {
            // The spare goes first, so deleting and making clicks around a chunk's limit does not
            // allocate a chunk each time.
            chunk = spare_ ? std::exchange(spare_, nullptr) : NewChunk();
            Link(*chunk);
        }
        // Rooms given back are reused before fresh ones. With none given back, all rooms below
        // fresh are taken, so fresh equals live, which is under 4096 in a listed chunk, and the
        // index stays inside the block.
        RoomHeader* room = chunk->freed;
        if (room)
            chunk->freed = room->nextFree;
        else
            room = chunk->Room(chunk->fresh++);
        room->chunk = chunk;
        if (++chunk->live == kRoomsPerChunk)
            Unlink(*chunk);   // full
        void* payload = PayloadOf(room);
        CLICKPOOL_UNPOISON(payload, kPayloadBytes);
        return payload;
    }

    void Give(RoomHeader* room)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        CLICKPOOL_POISON(PayloadOf(room), kPayloadBytes);
        Chunk& chunk = *room->chunk;
        room->nextFree = chunk.freed;
        chunk.freed = room;
        // Compares the count before the decrement: only a chunk that had all 4096 rooms taken was
        // off the list.
        if (chunk.live-- == kRoomsPerChunk)
            Link(chunk);   // was full
        if (chunk.live > 0)
            return;
        Unlink(chunk);
        if (spare_) {
            FreeChunk(chunk);
            return;
        }
        // With no room taken, the chunk can start over from room 0, and its list of freed rooms is
        // dropped whole.
        chunk.fresh = 0;
        chunk.freed = nullptr;
        spare_ = &chunk;
    }

    std::size_t Chunks()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return chunks_;
    }

private:
    Chunk* NewChunk()
    {
        void* block = ::operator new(kChunkBytes, std::align_val_t{kAlign});
        auto* chunk = new (block) Chunk;
        for (std::size_t i = 0; i < kRoomsPerChunk; ++i)
            CLICKPOOL_POISON(PayloadOf(chunk->Room(i)), kPayloadBytes);
        ++chunks_;
        return chunk;
    }

    void FreeChunk(Chunk& chunk)
    {
        --chunks_;
        // The heap may hand these addresses to other code, which the sanitizer would report if
        // they stayed poisoned.
        CLICKPOOL_UNPOISON(&chunk, kChunkBytes);
        ::operator delete(static_cast<void*>(&chunk), std::align_val_t{kAlign});
    }

    // The list of chunks that have free rooms; the newest first.
    void Link(Chunk& chunk)
    {
        chunk.previous = nullptr;
        chunk.next = open_;
        if (open_)
            open_->previous = &chunk;
        open_ = &chunk;
        chunk.listed = true;
    }

    void Unlink(Chunk& chunk)
    {
        if (!chunk.listed)
            return;
        (chunk.previous ? chunk.previous->next : open_) = chunk.next;
        if (chunk.next)
            chunk.next->previous = chunk.previous;
        chunk.previous = chunk.next = nullptr;
        chunk.listed = false;
    }

    std::mutex mutex_;
    Chunk* open_ = nullptr;
    Chunk* spare_ = nullptr;
    std::size_t chunks_ = 0;
};

Pool& ThePool()
{
    // Made on first use and never deleted, so Give works even during the destruction of statics.
    static Pool* pool = new Pool;
    return *pool;
}

} // namespace

void* Take(std::size_t bytes)
{
    if (bytes <= kPayloadBytes)
        return ThePool().Take();
    // The new header's chunk stays null, which tells Give to return the block to the heap.
    auto* room = new (::operator new(sizeof(RoomHeader) + bytes, std::align_val_t{kAlign})) RoomHeader;
    return PayloadOf(room);
}

void Give(void* payload) noexcept
{
    if (!payload)
        return;
    RoomHeader* room = HeaderOf(payload);
    if (room->chunk)
        ThePool().Give(room);
    else
        ::operator delete(static_cast<void*>(room), std::align_val_t{kAlign});
}

std::size_t ChunkCount() { return ThePool().Chunks(); }

} // namespace clickpool
