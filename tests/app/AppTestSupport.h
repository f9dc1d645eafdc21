// A test fixture that runs the application headless in a settings folder of
// its own, with message boxes answered and recorded by a script.
#pragma once
#include "app/SonadexApp.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TSonadexMDIClient;

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the application and its main window as the program does, and
    // waits until the acquisition thread has announced its window.
    std::unique_ptr<TSonadexApp> StartApp(const std::string& startupText = {});
    // Handles events and messages until done() holds; false on time-out.
    // The usual limit is generous: tests run under sanitizers on machines
    // that may be busy, and a wait that holds returns as soon as it does.
    static bool RunUntil(TSonadexApp& app, const std::function<bool()>& done,
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // A new click file in the folder "clicks" of the settings folder, as
    // "File > New" makes one; true when it is open.
    bool NewClickFileAtHome(TSonadexMDIClient& client);
    // Closes the open click file without saving it, answering "No" to
    // saving and "Yes" to discarding; true when it closed.
    bool DiscardClickFile(TSonadexMDIClient& client);
    // "caption|text" of every message box shown so far, or of those shown
    // after the first `from`.
    std::vector<std::string> Shown(std::size_t from = 0) const;

    std::filesystem::path home_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
};
