// Shared set-up of the text output tests: the program running headless with
// its real displays, the click-file fixtures of tests/fixtures/textout
// copied into a folder of the test's own (opening a file writes the local
// settings beside it), the expected texts read with that folder filled in,
// and a closer that answers the modal forms and dialogs as a user would.
#pragma once
#include "DisplayAppFixture.h"

#include "app/DisplayWalks.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "session/OfflineEvent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace textout {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Presses a button of each modal window as soon as it shows: the next of
// the given button texts, one per window ("" closes it by its default
// button). Keeps the titles of the windows it closed, in order.
class ModalAnswers {
public:
    explicit ModalAnswers(std::vector<std::string> buttons) : buttons_(std::move(buttons))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    // Runs on each window before its button is pressed.
    std::function<void(QWidget*)> before;
    std::vector<std::string> titles;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last_ || next_ >= buttons_.size())
            return;
        last_ = modal;
        titles.push_back(modal->windowTitle().toStdString());
        if (before)
            before(modal);
        const std::string wanted = buttons_[next_++];
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            const bool isDefault = button->property("default").toBool();
            if (button->isVisible() && (wanted.empty() ? isDefault : button->text().toStdString() == wanted)) {
                button->click();
                return;
            }
        }
    }

    std::vector<std::string> buttons_;
    std::size_t next_ = 0;
    QWidget* last_ = nullptr;
    QTimer timer_;
};

class TextOutputApp : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        DisplayAppFixture::SetUp();
        data_ = home_ / "data";
        fs::copy(fs::path(VELMORA_FIXTURES) / "textout", data_, fs::copy_options::recursive);
        fs::remove_all(data_ / "expected");
        app_ = StartApp();
    }
    void TearDown() override
    {
        if (app_ && g_ClickFile)
            Client().CloseClickFile();
        app_.reset();
        DeleteAllOfflineEvents(0);
        DisplayAppFixture::TearDown();
    }

    TSonadexMDIClient& Client() { return *app_->MDIClient(); }

    // Opens a click file of the copied fixtures without messages and makes
    // the numbered section current, loaded by the display.
    void Open(const fs::path& file, std::uint32_t section = 1)
    {
        Client().OpenClickFile(file.string(), false);
        ASSERT_NE(g_ClickFile, nullptr) << file;
        ASSERT_NE(FindSection(section), nullptr);
        MakeSectionCurrent(FindSection(section));
    }

    // The current file and section, the display showing that section and
    // the clicks in memory being its clicks, as the display loaded them.
    void ExpectCurrent(const fs::path& file, std::uint32_t section)
    {
        EXPECT_EQ(g_ClickFilePath, file.string());
        ASSERT_NE(g_CurrentSection, nullptr);
        EXPECT_EQ(g_CurrentSection->number, section);
        ASSERT_NE(g_BearingDisplay, nullptr);
        EXPECT_EQ(g_BearingDisplay->LoadedSection(), static_cast<std::int32_t>(section));
        int clicks = 0;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            EXPECT_EQ(click->Number(), ++clicks);
        EXPECT_EQ(static_cast<std::uint32_t>(clicks), g_CurrentSection->clicks);
    }

    // An expected text of the fixtures, "{data}" standing for the folder
    // the fixtures were copied to.
    std::string Expected(const std::string& name) const
    {
        std::string text = ReadText(fs::path(VELMORA_FIXTURES) / "textout" / "expected" / name);
        const std::string mark = "{data}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, mark.size(), data_.string());
        return text;
    }
    // The text matches the expected one; when it does not, it is kept beside
    // the build as <name>.actual to compare.
    void ExpectText(const std::string& actual, const std::string& name) const
    {
        const std::string expected = Expected(name);
        EXPECT_EQ(actual, expected) << name;
        if (actual != expected)
            std::ofstream(fs::path(VELMORA_BUILD_DIR) / (name + ".actual"), std::ios::binary) << actual;
    }

    std::unique_ptr<TSonadexApp> app_;
    fs::path data_;
};

} // namespace textout
