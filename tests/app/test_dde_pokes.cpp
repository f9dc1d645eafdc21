// The program's own service "Velmora" and the pokes to the stand-in logging
// program "Quorvex".
#include "test_dde_tools.h"

#include "app/QuorvexPokes.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/dde/DdeInstance.h"

#include <cstring>

namespace {

using dde_test::DdeLinkTest;
using dde_test::ToolProcess;
using namespace std::chrono_literals;

using VelmoraService = DdeLinkTest;
using QuorvexPokes = DdeLinkTest;

// Asks "Velmora" for "FileInfo" from a thread with a DDE instance of its own
// while the test thread serves.
std::optional<plat::DdeData> AskFileInfo()
{
    std::optional<plat::DdeData> answer;
    std::atomic<bool> done = false;
    plat::Thread asker;
    asker.start([&] {
        // This instance only asks, so its handler gives an empty answer to whatever reaches it.
        auto dde = plat::DdeInstance::create([](const plat::DdeTransaction&) { return plat::DdeAnswer{}; });
        // The names differ in case from the service's own "Velmora", and the conversation is still
        // expected to come about.
        const auto conversation = dde->connect("velmora", "SYSTEM", 30s);
        if (conversation)
            answer = dde->request(conversation, "FileInfo", plat::CF_TEXT, 30s);
        done = true;
    });
    // The asker may take 30 s to connect and 30 s for its request, hence 60 s here. The test
    // thread has to keep serving messages meanwhile, or the request would get no answer; the 10 ms
    // slices let it look at the limit again.
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!done && std::chrono::steady_clock::now() < end)
        plat::waitFor([&] { return done.load(); }, 10ms);
    // The thread writes to locals of this function, so it has to end before they are read or go
    // out of scope.
    asker.join();
    return answer;
}

TEST_F(VelmoraService, FileInfoNamesTheOpenFileAndSection)
{
    ASSERT_TRUE(InitDde());
    // With no file open the answer still has its full 104 bytes, all zero.
    EXPECT_EQ(AskFileInfo(), plat::DdeData(104, 0));

    // The pointer is not kept: a new section enters the program's list by itself, where
    // LastSection() finds it and DeleteAllSections() removes it.
    for (int i = 0; i < 3; ++i)
        new SectionPoint(0, {}, 0, 0);
    g_CurrentSection = LastSection();
    const std::string longName(150, 'n');
    // The folder is dropped, and the name has 100 bytes including its closing zero, so the 150
    // letters are cut to 99. With the last of three sections current, byte 100 holds 3 and bytes
    // 101 to 103 stay zero.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/data/test.clk", "test.clk"},
        {"test.clk", "test.clk"},
        {"/data/" + longName, longName.substr(0, 99)},
    };
    for (const auto& [path, name] : cases) {
        g_ClickFileFinalName = path;
        const auto data = AskFileInfo();
        ASSERT_TRUE(data);
        ASSERT_EQ(data->size(), 104u);
        plat::DdeData expected(104, 0);
        std::memcpy(expected.data(), name.data(), name.size());
        expected[100] = 3;
        EXPECT_EQ(*data, expected) << path;
    }
    // Sections and file name are global; left set, they would reach into the tests that run after
    // this one.
    DeleteAllSections();
    g_ClickFileFinalName.clear();
}

// The pokes the logger wrote: "<topic> <item> <format> <hex>".
struct Poke {
    std::string topic, item;
    plat::DdeData data;
};

std::vector<Poke> Pokes(const std::filesystem::path& log)
{
    std::vector<Poke> pokes;
    // The log is read again from its start on each call, as the logger, another process, may have
    // added lines. The format field is read just to step over it.
    for (const std::string& line : dde_test::Lines(log)) {
        std::istringstream in(line);
        Poke poke;
        std::string format, hex;
        in >> poke.topic >> poke.item >> format >> hex;
        poke.data = dde_test::FromHex(hex);
        pokes.push_back(poke);
    }
    return pokes;
}

bool PumpUntilPokes(const std::filesystem::path& log, std::size_t count)
{
    // More pokes than asked for also end the wait, so a test that needs an exact number has to
    // check the size itself.
    return DdeLinkTest::PumpUntil([&] { return Pokes(log).size() >= count; });
}

TEST_F(QuorvexPokes, SeismicRecordLayout)
{
    ASSERT_TRUE(InitDde());
    const auto log = folder_ / "quorvex.log";
    ToolProcess logger("quorvex_logger", {"--log", log.string(), "--window", "Marovane"});
    ASSERT_TRUE(logger.Ready());
    EXPECT_TRUE(DdeSeismicToMonProg(1234.0f, 0));
    ASSERT_TRUE(PumpUntilPokes(log, 1));
    const Poke poke = Pokes(log)[0];
    EXPECT_EQ(poke.topic, "EventsService");
    EXPECT_EQ(poke.item, "NewSeismic");
    ASSERT_EQ(poke.data.size(), 46u);

    // The record has the text from byte 0 padded with zeros to 20, the 16-byte time at 20 and the
    // level as a float at 38. Bytes 36, 37 and 42 to 45 have to be zero.
    plat::DdeData expected(46, 0);
    std::memcpy(expected.data(), "Velmora Click", 13);
    // This equals the time in the poke only if the clock has not moved since, down to the
    // millisecond.
    const StoredSystemTime time(plat::utcNow());
    std::memcpy(expected.data() + 20, &time, 16);
    const float level = 1234.0f;
    std::memcpy(expected.data() + 38, &level, 4);
    EXPECT_EQ(poke.data, expected);
}

TEST_F(QuorvexPokes, NothingWithoutTheMarovaneWindowAndANewWindowMakesANewConversation)
{
    ASSERT_TRUE(InitDde());
    const auto log = folder_ / "quorvex.log";
    {
        ToolProcess logger("quorvex_logger", {"--log", log.string()});
        ASSERT_TRUE(logger.Ready());
        // The logger runs, but without the "Marovane" window the poke is not sent.
        EXPECT_FALSE(DdeSeismicToMonProg(1.0f, 0));
    }
    {
        ToolProcess logger("quorvex_logger", {"--log", log.string(), "--window", "Marovane"});
        ASSERT_TRUE(logger.Ready());
        EXPECT_TRUE(DdeSeismicToMonProg(2.0f, 0));
        ASSERT_TRUE(PumpUntilPokes(log, 1));
    }
    // The logger of the block above is gone, and with it the other end of the conversation. A
    // program that held on to the old one would lose this poke.
    ToolProcess logger("quorvex_logger", {"--log", log.string(), "--window", "Marovane"});
    ASSERT_TRUE(logger.Ready());
    EXPECT_TRUE(DdeSeismicToMonProg(3.0f, 0));
    ASSERT_TRUE(PumpUntilPokes(log, 2));
    const auto pokes = Pokes(log);
    // Both loggers with a window add to the same log, so the poke with 3.0 is the second entry.
    ASSERT_EQ(pokes.size(), 2u);
    float level = 0;
    std::memcpy(&level, pokes[1].data.data() + 38, 4);
    EXPECT_EQ(level, 3.0f);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(QuorvexPokes, TrainGoesOutAsItsFirst82Bytes)
{
    ASSERT_TRUE(InitDde());
    const auto log = folder_ / "quorvex.log";
    ToolProcess logger("quorvex_logger", {"--log", log.string(), "--window", "Marovane"});
    ASSERT_TRUE(logger.Ready());
    VCEventBase train;
    train.start = StoredSystemTime(plat::SystemTime{2011, 3, 2, 1, 12, 0, 5, 250});
    train.duration = 12.5f;
    train.clickCount = 42;
    train.trainCode = -7;
    train.meanBearing = 45.2f;
    train.state = 3;
    train.changedTick = 0xA1B2C3D4;
    train.trainNumber = 9;
    EXPECT_TRUE(DdeSendEventData(train));
    ASSERT_TRUE(PumpUntilPokes(log, 1));
    // Both sides come from the memory of the struct, so this holds the length and the plain copy.
    // A field moved inside the first 82 bytes would pass here but change what the logger receives.
    plat::DdeData expected(82);
    std::memcpy(expected.data(), &train, 82);
    EXPECT_EQ(Pokes(log)[0].item, "NewVCEvent");
    EXPECT_EQ(Pokes(log)[0].data, expected);
}

TEST_F(QuorvexPokes, ClickAssignedByHandIsOneTextLine)
{
    // The third value is the day of the week, 2 for Tuesday, and the 1 after it is the day of the
    // month, which gives 2011-03-01.
    const plat::SystemTime time{2011, 3, 2, 1, 12, 0, 5, 0};
    EXPECT_EQ(UdfText(time, 45.2f, 3), "2011-03-01 12:00:05,  3, 45.2");

    ASSERT_TRUE(InitDde());
    EXPECT_FALSE(SendUdfData(time, 45.2f, 3));
    const auto log = folder_ / "quorvex.log";
    // No "--window" is given: unlike the seismic poke, this one goes out without the "Marovane"
    // window.
    ToolProcess logger("quorvex_logger", {"--log", log.string()});
    ASSERT_TRUE(logger.Ready());
    EXPECT_TRUE(SendUdfData(time, 45.2f, 3));
    // A negative bearing is sent as it stands. The number is padded, so 12 ends in the same column
    // as 3.
    EXPECT_TRUE(SendUdfData(time, -1.0f, 12));
    ASSERT_TRUE(PumpUntilPokes(log, 2));
    const auto pokes = Pokes(log);
    EXPECT_EQ(pokes[0].topic, "UDFSERVICE");
    EXPECT_EQ(pokes[0].item, "VelmoraClick");
    EXPECT_EQ(pokes[0].data, plat::ddeBytes("2011-03-01 12:00:05,  3, 45.2"));
    EXPECT_EQ(pokes[1].data, plat::ddeBytes("2011-03-01 12:00:05, 12, -1.0"));
}

// A box whose message loop meets the next veto: that one shows no box of its own.
class ReenteringBoxes : public plat::ScriptedAnswers {
public:
    int messageBox(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style) override
    {
        // The countdown ends the nesting: if a veto inside the box did show a box of its own, the
        // calls would stop after three levels and the count of boxes would fail the test, instead
        // of running on without end.
        if (nested_-- > 0) {
            EXPECT_FALSE(DdeSeismicToMonProg(5.0f, 0));
        }
        return ScriptedAnswers::messageBox(owner, text, caption, style);
    }
    int nested_ = 3;
};

TEST_F(QuorvexPokes, RefusedConversationShowsOneBoxAtATime)
{
    auto boxes = std::make_shared<ReenteringBoxes>();
    // These boxes replace the ones the fixture installed, so the test reads boxes->shown() and not
    // Shown().
    plat::installUiServices(boxes);
    ASSERT_TRUE(InitDde());
    // The window is there, so the program does try to start a conversation, and the refusal is
    // what leads to the box.
    ToolProcess logger("quorvex_logger", {"--refuse", "--window", "Marovane"});
    ASSERT_TRUE(logger.Ready());
    EXPECT_FALSE(DdeSeismicToMonProg(5.0f, 0));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].caption, "DdeSeismicToMonProg");
    EXPECT_EQ(boxes->shown()[0].text, "Unable to start Conversation");
    // The next veto after the box has closed tries again and says so again.
    EXPECT_FALSE(DdeSeismicToMonProg(5.0f, 0));
    EXPECT_EQ(boxes->shown().size(), 2u);
    // Trains are refused silently.
    EXPECT_FALSE(DdeSendEventData(VCEventBase{}));
    EXPECT_EQ(boxes->shown().size(), 2u);
}

} // namespace
