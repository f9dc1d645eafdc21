// The program with its display windows, and its "Bulk Sound File Analysis"
// form as the user works it: chosen from the menu, the folders typed,
// "Analyse as fast as possible" clicked. A click file left open at the end
// is discarded. The folders "sound" and "out" under the test's home are
// there for the recordings and the click files.
#pragma once
#include "DisplayAppFixture.h"

#include "identification/BulkSoundFiles.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "platform/ui/Frame.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "tests/support/DesktopInput.h"

#include <filesystem>
#include <memory>

class BulkFormFixture : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        DisplayAppFixture::SetUp();
        input_ = home_ / "sound";
        output_ = home_ / "out";
        std::filesystem::create_directories(input_);
        std::filesystem::create_directories(output_);
    }
    void TearDown() override
    {
        if (g_ClickFile && app_)
            DiscardClickFile(*app_->MDIClient());
        app_.reset();
        DisplayAppFixture::TearDown();
    }

    static QWidget& Control(TBulkSoundFiles& form, int id)
    {
        QWidget* widget = plat::controlAs<QWidget>(form.controlsImpl(), id);
        EXPECT_NE(widget, nullptr) << id;
        return *widget;
    }
    // Opens the form from the menu and fills it in; Start is the test's.
    TBulkSoundFiles& OpenForm(const std::filesystem::path& input, const std::filesystem::path& output)
    {
        plat::Frame& frame = *app_->MainFrame();
        frame.updateCommands();
        EXPECT_TRUE(frame.chooseCommand(CmBulkSoundFileAnalysisId));
        EXPECT_TRUE(RunUntil(*app_, [] { return BulkSoundFilesForm() && BulkSoundFilesForm()->isOpen(); }));
        TBulkSoundFiles& form = *BulkSoundFilesForm();
        desktop::TypeInto(Control(form, TBulkSoundFiles::soundDir), QString::fromStdString(input.string()));
        desktop::TypeInto(Control(form, TBulkSoundFiles::clickDir), QString::fromStdString(output.string()));
        desktop::Click(Control(form, TBulkSoundFiles::noplayback));
        return form;
    }
    // Opens the form over "sound" into "out" and clicks Start.
    TBulkSoundFiles& StartBatch()
    {
        TBulkSoundFiles& form = OpenForm(input_, output_);
        desktop::Click(Control(form, TBulkSoundFiles::buttonStart));
        return form;
    }

    std::unique_ptr<TSonadexApp> app_;
    std::filesystem::path input_, output_;
};
