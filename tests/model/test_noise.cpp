/*
 * Exercises the linked list that noise objects join when constructed and leave when deleted, and
 * the round trip of one through a click file. Both tests share this one list, so each empties it
 * before it ends; otherwise the next would find old entries at First and Last.
 */
#include "model/NoiseThing.h"

#include "test_click_support.h"

#include "model/ClickFileRecords.h"

#include <cstring>

TEST(NoiseThing, ListInTimeOrder)
{
    auto* a = new NoiseThing(100, 80.5f);
    auto* b = new NoiseThing(200, 81.5f);
    auto* c = new NoiseThing(300, 82.5f);
    EXPECT_EQ(NoiseThing::First(), a);
    EXPECT_EQ(NoiseThing::Last(), c);
    delete b;   // from the middle
    EXPECT_EQ(a->Next(), c);
    EXPECT_EQ(c->Prev(), a);
    delete c;   // the newest
    EXPECT_EQ(NoiseThing::Last(), a);
    EXPECT_EQ(a->Next(), nullptr);
    // No pointer is kept: the list can reach the object, and DeleteAll frees it.
    new NoiseThing(400, 1.0f);
    NoiseThing::DeleteAll();
    EXPECT_EQ(NoiseThing::First(), nullptr);
    EXPECT_EQ(NoiseThing::Last(), nullptr);
}

TEST(NoiseThing, RecordRoundTrip)
{
    clicktest::TempClickFile file;
    NoiseThing* noise = new NoiseThing(48000, 97.25f);
    const ClickHeader& h = noise->Header();
    EXPECT_EQ(h.KindOf(), RecordKind::Noise);
    EXPECT_EQ(h.EventColour, 0xFF);
    EXPECT_EQ(h.EventId, 0xFFFF);
    EXPECT_EQ(h.Channels, 3);
    std::uint64_t before = file.file().size();
    auto offset = AppendNoiseRecord(file.file(), h);
    ASSERT_TRUE(offset);
    EXPECT_EQ(file.file().size(), before + 36);
    // Frees the noise object, so h, a reference into it, must not be used from here on. It also
    // leaves the list empty for the object read back.
    NoiseThing::DeleteAll();

    ClickHeader stored;
    ASSERT_TRUE(ReadRecordHeader(file.file(), *offset, stored));
    NoiseThing* back = NoiseThing::NoiseThingFromHeader(stored);
    EXPECT_EQ(back->Header().KindOf(), RecordKind::Noise);
    EXPECT_EQ(back->Sample(), 48000u);
    EXPECT_FLOAT_EQ(back->Level(), 97.25f);
    EXPECT_EQ(back->Header().EventColour, 0xFF);
    EXPECT_EQ(back->Header().EventId, 0xFFFF);
    EXPECT_EQ(NoiseThing::First(), back);
    NoiseThing::DeleteAll();
}
