// What the trigger-window tests share: a headless application with a frame
// and its MDI client, a settings folder of their own holding a defaults
// file, message boxes answered by a script, and the application mode the
// test chooses.
#pragma once
#include "platform/core/Seams.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace twtest {

class TriggerWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    plat::MdiClient& Client() { return frame_->client(); }
    // Handles waiting toolkit events and posted messages.
    static void Pump();
    // "caption|text" of every message box shown so far.
    std::vector<std::string> Shown() const;

    int mode_ = 2;   // analysing
    std::filesystem::path home_;
    std::optional<std::string> oldHome_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previousUi_;
    std::unique_ptr<plat::Frame> frame_;
};

} // namespace twtest
