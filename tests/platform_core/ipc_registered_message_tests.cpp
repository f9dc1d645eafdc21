/*
 * Registers names with registerWindowMessage and checks that a name alone decides its number,
 * whatever its case, inside the range from kFirstRegisteredMessage to kLastRegisteredMessage. An
 * empty name gets 0, which marks a refusal.
 */
#include "platform/ipc/RegisteredMessage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using plat::registerWindowMessage;

TEST(RegisteredMessage, SameNameAnyCaseGivesOneNumberInRange)
{
    const std::uint32_t number = registerWindowMessage("DetectorStatusMessage");
    EXPECT_GE(number, plat::kFirstRegisteredMessage);
    EXPECT_LE(number, plat::kLastRegisteredMessage);
    EXPECT_EQ(registerWindowMessage("DetectorStatusMessage"), number);
    EXPECT_EQ(registerWindowMessage("detectorstatusmessage"), number);
    EXPECT_EQ(registerWindowMessage("DETECTORSTATUSMESSAGE"), number);
    EXPECT_NE(registerWindowMessage("DetectorCommandMessage"), number);
    EXPECT_EQ(registerWindowMessage(""), 0u);
}

// Far more names than the range has room for without collisions: each still
// gets a number of its own, and keeps it.
TEST(RegisteredMessage, DifferentNamesNeverShareANumber)
{
    // Holds the number of name i at index i, so the second loop can compare without registering
    // the same spelling again.
    std::vector<std::uint32_t> byName;
    std::set<std::uint32_t> numbers;
    for (int i = 0; i < 3000; ++i) {
        const std::uint32_t number = registerWindowMessage("CollisionProbe" + std::to_string(i));
        ASSERT_GE(number, plat::kFirstRegisteredMessage);
        ASSERT_LE(number, plat::kLastRegisteredMessage);
        EXPECT_TRUE(numbers.insert(number).second) << "name " << i;
        byName.push_back(number);
    }
    // Starts only once all 3000 names are in, so a number moved by a later name would show here.
    for (int i = 0; i < 3000; ++i)
        EXPECT_EQ(registerWindowMessage("collisionprobe" + std::to_string(i)), byName[i]) << "name " << i;
}

} // namespace
