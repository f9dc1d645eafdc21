// What the program knows of National Instruments boards, with the simulated
// libraries and without them: names by device code, gain classes and
// resolutions, the NI-DAQmx devices, their names and the gains they take,
// and the box of an unknown board, shown once.
#include "BoardSimSupport.h"

#include "acquisition/NiBoardInfo.h"
#include "acquisition/NiBoardTable.h"
#include "acquisition/windows/NiGainDialog.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Puts scripted answers in place of the user interface for the length of a test, so boxes are
// recorded in answers_ and can be counted.
class NiBoardInfoTest : public ::testing::Test {
protected:
    // The install call hands back the services it replaces; TearDown needs them to restore the
    // state for later tests.
    void SetUp() override { previous_ = plat::installUiServices(answers_); }
    void TearDown() override { plat::installUiServices(previous_); }
    std::shared_ptr<plat::ScriptedAnswers> answers_ = std::make_shared<plat::ScriptedAnswers>();
    std::shared_ptr<plat::UiServices> previous_;
};

TEST_F(NiBoardInfoTest, NamesGainsAndResolutionsByDeviceCode)
{
    boardtest::ScopedBoardSims sims;
    // Pairs of device number and device code. Device 3 has a code outside the table, and device 4
    // is left out to stand for an empty slot.
    sims.Set("BOARD_SIM_NI_DEVICES", "1=269;2=241;3=9999");
    const struct {
        int code;
        const char* name;
        int gainClass, bits;
    } codes[] = {
        {201, "PCI_", 0, 0},           {352, "NI_6733PXI", 0, 0}, {353, "NI_6733PXI", 9, 0},
        {354, "BoardName", 0, 0},      {269, "PCI_6024E", 7, 12}, {241, "PCI_6110", 0, 0},
        {7, "PC_DIO_24", 0, 1},        {366, "PCI_6013", 12, 16}, {332, "DAQPad_6052E USB", 7, 16},
    };
    for (const auto& c : codes) {
        EXPECT_EQ(NiBoardTypeName(c.code), c.name) << c.code;
        EXPECT_EQ(NiGainClass(c.code), c.gainClass) << c.code;
        // Stops the test when the code is not found, since the next line dereferences the result.
        ASSERT_TRUE(FindNiBoardType(c.code));
        EXPECT_EQ(FindNiBoardType(c.code)->bits, c.bits) << c.code;
    }
    // A PCI_6024E takes the gains of class 7 only; its converter has 12 bits.
    for (const std::int16_t gain : NiGainCodes) {
        const bool classSeven = gain == -1 || gain == 1 || gain == 10 || gain == 100;
        EXPECT_EQ(NiGainAllowed(1, gain), classSeven) << gain;
    }
    EXPECT_EQ(NiBoardName(1), "PCI_6024E");
    EXPECT_EQ(NiBoardResolution(1), 12);
    // Device 2 has code 241, whose table entry holds 0 bits. A known board keeps that 0, while the
    // unknown code of device 3 is taken as 16.
    EXPECT_EQ(NiBoardResolution(2), 0);
    EXPECT_EQ(NiBoardResolution(3), 16) << "a code the table does not know";
    EXPECT_EQ(NiBoardResolution(4), 0) << "no board answers";
    EXPECT_EQ(NiBoardName(4), "No Installed NI Board");
    EXPECT_FALSE(NiGainAllowed(4, 1));

    // An unknown code is named by its number, and said so once a run.
    EXPECT_TRUE(answers_->shown().empty());
    EXPECT_EQ(NiBoardName(3), "NatInst _ 9999");
    // The second naming of code 9999, now by code and not by device, must add no box: the count
    // below stays at 1.
    EXPECT_EQ(NiBoardTypeName(9999), "NatInst _ 9999");
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].caption, "Unknown NI board");
    EXPECT_EQ(answers_->shown()[0].text, "NatInst _ 9999");
}

TEST_F(NiBoardInfoTest, MxDevicesAreProbedNamedAndTriedForGains)
{
    boardtest::ScopedBoardSims sims;
    // Device 3 is listed with an empty product type, so it is present but can't be named.
    sims.Set("BOARD_SIM_MX_DEVICES", "1=PCI-6251;3=");
    // The ranges in volts that the simulated device accepts; the gains tried below succeed or fail
    // by this list.
    sims.Set("BOARD_SIM_MX_RANGES", "10,5,0.05");
    std::string name;
    EXPECT_TRUE(NiMxDeviceName(1, name, 26));
    EXPECT_EQ(name, "PCI-6251 (mx)");
    // A size of 4 leaves three characters and a closing zero for the product type. The " (mx)" is
    // added afterwards and is not counted.
    EXPECT_TRUE(NiMxDeviceName(1, name, 4));
    EXPECT_EQ(name, "PCI (mx)") << "the product type cut to the size given";
    // The return is false, but the string is still filled with a text that can be shown.
    EXPECT_FALSE(NiMxDeviceName(3, name, 26));
    EXPECT_EQ(name, "Unknown NI mx Board");
    const struct {
        int device, bits;
    } resolutions[] = {{0, 0}, {1, 16}, {3, 0}, {9, 0}, {10, 0}, {-1, 0}};
    for (const auto& r : resolutions)
        EXPECT_EQ(NiMxResolution(r.device), r.bits) << r.device;
    // Gain -1 tries +/- 10 V, 1 +/- 5 V, 100 +/- 50 mV; the trial tasks are cleared.
    const struct {
        std::int16_t gain;
        bool allowed;
    } gains[] = {{-1, true}, {1, true}, {2, false}, {10, false}, {100, true}};
    // Gain 2 would need +/- 2.5 V and gain 10 +/- 500 mV. Neither is in the list of 10, 5 and
    // 0.05, so both are refused.
    for (const auto& g : gains)
        EXPECT_EQ(NiMxGainAllowed(1, g.gain), g.allowed) << g.gain;
    // Refused gains count as well: a task left over from a failed trial would make the two numbers
    // differ.
    EXPECT_EQ(sims.nicaiu.Calls("DAQmxCreateTask"), sims.nicaiu.Calls("DAQmxClearTask"));
}

TEST_F(NiBoardInfoTest, WithoutTheLibrariesEveryAnswerLetsTheDialogsWork)
{
    boardtest::ScopedBoardSims sims;
    sims.Set("VELMORA_LIB_PATH", "/nonexistent");
    // Comes after the path is changed, so that libraries found earlier can't answer the questions
    // below.
    ForgetNiLibraries();
    EXPECT_FALSE(NiDaqAvailable());
    EXPECT_FALSE(NiDaqmxAvailable());
    EXPECT_EQ(NiBoardTypeName(269), "NIDaq not installed");
    EXPECT_EQ(NiBoardName(1), "No NIDaq DLL");
    EXPECT_FALSE(NiDeviceCode(1));
    EXPECT_EQ(NiGainClass(269), 1);
    // With the library, device 1 refuses gain 2 in the first test. Without it nothing can be
    // checked, and the gain is let through.
    EXPECT_TRUE(NiGainAllowed(1, 2));
    // 16 is the assumed resolution, not the 12 bits that the PCI_6024E reports when the library is
    // there.
    EXPECT_EQ(NiBoardResolution(1), 16);
    EXPECT_EQ(NiMxResolution(1), 16);
    EXPECT_TRUE(NiMxGainAllowed(1, 2));
    std::string name;
    EXPECT_FALSE(NiMxDeviceName(1, name, 26));
    EXPECT_EQ(name, "No NI mx DLL");
    // A missing library is told through the names alone; no box may appear.
    EXPECT_TRUE(answers_->shown().empty());
}

TEST(NiGainLabels, FiveVoltsOverTheGainFromTenVoltsDownToFiftyMillivolts)
{
    std::vector<std::string> labels;
    for (const std::int16_t gain : NiGainCodes)
        labels.push_back(NiGainDialog::GainLabel(gain));
    // The order is that of NiGainCodes. Code -1 stands for a gain of 0.5, so 5 V / 0.5 gives 10 V;
    // code 100 gives 5 V / 100 = 50 mV.
    EXPECT_EQ(labels, (std::vector<std::string>{"+/- 10 V", "+/- 5 V", "+/- 2.5 V", "+/- 1 V", "+/- 500 mV",
                                                "+/- 250 mV", "+/- 100 mV", "+/- 50 mV"}));
}

} // namespace
