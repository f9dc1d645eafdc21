// The program stays answering the window system while it opens a large
// click file: the main window closed during the scan and the load is not
// acted on inside them; the whole section loads, and the window closes
// right after, with the file.
#include "DisplayAppFixture.h"

#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "model/BinaryFile.h"
#include "model/ClickHeader.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/core/Clock.h"
#include "platform/ui/Frame.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "tests/support/SteppingClock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QWindow>

namespace {

constexpr std::uint32_t kClicks = 60'000;

// One section of short clicks, written as the recorder would have.
void WriteClickFile(const std::filesystem::path& path)
{
    BinaryFile file(path, BinaryFile::Mode::CreateAlways);
    const ClickFileHeader header;
    file.write(&header, sizeof header);
    g_SectionTime.durationSamples = 1000 + kClicks * 200;
    const std::vector<unsigned char> section = BuildSettingsRecord(0x2A807B);
    file.write(section.data(), section.size());
    std::vector<unsigned char> records;
    for (std::uint32_t i = 0; i < kClicks; ++i) {
        ClickHeader click;
        click.StartSample = 1000 + i * 200;
        click.Samples = 4;
        click.Peak0 = 1000;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&click);
        records.insert(records.end(), bytes, bytes + sizeof click);
        records.resize(records.size() + 4u * click.Samples, 0);
    }
    file.write(records.data(), records.size());
}

using BusyLoad = DisplayAppFixture;

TEST_F(BusyLoad, TheMainWindowClosedDuringALoadClosesAfterIt)
{
    const std::filesystem::path path = home_ / "large.clk";
    WriteClickFile(path);
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);
    QWidget* window = plat::widgetOf(app->MainFrame()->handle());
    ASSERT_TRUE(RunUntil(*app, [&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));

    // Waiting when the scan starts: taken by its first update.
    QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
    const auto previous = plat::installClock(std::make_shared<testclock::SteppingClock>());
    app->MDIClient()->OpenClickFile(path.string(), true);
    plat::installClock(previous);

    ASSERT_TRUE(g_ClickFile);
    ASSERT_TRUE(g_BearingDisplay);
    EXPECT_EQ(g_BearingDisplay->ClickCount(), static_cast<std::int32_t>(kClicks));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(RunUntil(*app, [&] { return !window->isVisible(); }));
    EXPECT_FALSE(g_ClickFile) << "closing the program closed the file";
    EXPECT_FALSE(g_BearingDisplay);
}

} // namespace
