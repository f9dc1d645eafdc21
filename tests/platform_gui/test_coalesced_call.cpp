// A call made at screen rate: the requests made before it runs are served
// by one run on the toolkit's loop; flush() runs a waiting request at once
// and only then; a cancelled request or a call destroyed while waiting never runs.
#include "GuiTestSupport.h"

#include "platform/ui/CoalescedCall.h"

#include <gtest/gtest.h>

#include <memory>

using namespace plat;

TEST(CoalescedCall, RequestsBeforeTheFrameAreServedByOneRun)
{
    int runs = 0;
    CoalescedCall call([&] { ++runs; });
    for (int i = 0; i < 50; ++i)
        call.request();
    EXPECT_EQ(runs, 0) << "not before the loop turns";
    EXPECT_TRUE(call.pending());
    ASSERT_TRUE(guitest::runUntil([&] { return runs > 0; }));
    guitest::runFor(CoalescedCall::kFrameInterval * 3);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(call.pending());

    call.request();
    call.flush();
    EXPECT_EQ(runs, 2) << "flushed at once";
    call.flush();
    EXPECT_EQ(runs, 2) << "nothing waits";
    guitest::runFor(CoalescedCall::kFrameInterval * 3);
    EXPECT_EQ(runs, 2) << "the flushed request does not run again";

    call.request();
    call.cancel();
    auto destroyed = std::make_unique<CoalescedCall>([&] { ++runs; });
    destroyed->request();
    destroyed.reset();
    guitest::runFor(CoalescedCall::kFrameInterval * 3);
    EXPECT_EQ(runs, 2);
}
