// The application fixture with the program's own display services installed,
// as its start installs them, so that the display windows are the real ones;
// every settings block goes back to its defaults afterwards.
#pragma once
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "app/DisplayWindows.h"
#include "app/SonadexMDIClient.h"
#include "display/ClickServices.h"
#include "display/DisplayWindowServicesImpl.h"
#include "model/OldClickServices.h"
#include "model/SettingsBlocks.h"

#include <memory>
#include <string>

class DisplayAppFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        clicks_ = InstallDisplayClickServices();
        windows_ = InstallDisplayWindowServices();
    }
    void TearDown() override
    {
        installDisplayWindowServices(windows_);
        installOldClickServices(clicks_);
        ResetAllSettings();
        AppFixture::TearDown();
    }

    // Writes the recording as a WAV file into the settings folder and starts
    // a run from it, read directly, with click files in its "clicks" folder.
    void StartRun(TSonadexApp& app, const e2e::Recording& recording, const std::string& wavName)
    {
        e2e::WriteWav(home_ / wavName, recording);
        e2e::UseDirectWavInput(home_ / wavName, (home_ / "clicks").string());
        ASSERT_EQ(app.MDIClient()->OpenWavFile(), 0);
        app.MDIClient()->CmStart();
    }

private:
    std::shared_ptr<OldClickServices> clicks_;
    std::shared_ptr<DisplayWindowServices> windows_;
};
