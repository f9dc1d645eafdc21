// Opening click files whose format version needs care, as the user does it,
// with the toolkit's own message boxes (each is grabbed to PNG in the build
// folder): a damaged version byte opens nothing and says so; a conversion
// that cannot copy every record keeps the original byte for byte and says
// where it stopped. Either way the program is left idle with no file open.
#include "AppTestSupport.h"

#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "platform/ui/GuiUiServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Answers each message box by its default button once it has been grabbed
// to <build folder>/<prefix>_<n>.png, and keeps "caption|text" of each.
class BoxGrabber {
public:
    explicit BoxGrabber(std::string prefix) : prefix_(std::move(prefix))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    std::vector<std::string> shown;
    bool saved = true;

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
        const QString path = QString("%1/%2_%3.png").arg(VELMORA_BUILD_DIR).arg(prefix_.c_str()).arg(shown.size());
        saved = box->grab().save(path) && saved;
        if (QPushButton* button = box->defaultButton())
            button->click();
        else
            box->close();
    }

    std::string prefix_;
    QTimer timer_;
};

class OpenOldFiles : public AppFixture {
protected:
    // Copies a fixture into the settings folder and opens it with real boxes.
    std::vector<std::string> Open(TSonadexApp& app, const std::string& fixture, const std::string& prefix)
    {
        path_ = home_ / fixture;
        fs::copy_file(fs::path(VELMORA_FIXTURES) / "clk" / fixture, path_);
        original_ = Bytes(path_);
        const auto previous = plat::installUiServices(std::make_shared<plat::GuiUiServices>());
        BoxGrabber grabber(prefix);
        app.MDIClient()->OpenClickFile(path_.string(), true);
        plat::installUiServices(previous);
        EXPECT_TRUE(grabber.saved);
        return grabber.shown;
    }

    // Nothing open, the program idle, the file as it was and no leftovers.
    void ExpectNothingChanged(TSonadexApp& app)
    {
        EXPECT_FALSE(g_ClickFile);
        EXPECT_EQ(app.GetMode(), 1);
        EXPECT_EQ(Bytes(path_), original_);
        for (const auto& entry : fs::directory_iterator(home_))
            EXPECT_NE(entry.path().filename().string().rfind("clk", 0), 0u) << entry.path();
    }

    fs::path path_;
    std::string original_;
};

} // namespace

TEST_F(OpenOldFiles, ADamagedVersionByteOpensNothing)
{
    auto app = StartApp();
    const auto shown = Open(*app, "v5_version_damaged.clk", "app_unknown_version_box");
    EXPECT_EQ(shown, std::vector<std::string>{"File Open|File " + path_.string() +
                                              " is not a click file of a known version (format -128)"});
    ExpectNothingChanged(*app);
}

TEST_F(OpenOldFiles, AConversionThatCannotCopyEveryRecordKeepsTheOriginal)
{
    auto app = StartApp();
    const auto shown = Open(*app, "v2_unknown_kind_middle.clk", "app_stopped_conversion_box");
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Warning|Old file format 2 Convert file ?",
                         "File Open|Error converting file " + path_.string() +
                             ". \nThe conversion stopped at offset 373; the file is left unchanged.",
                     }));
    ExpectNothingChanged(*app);
}
