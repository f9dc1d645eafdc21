// The colour dialog behind the seams: a script answers it from its queue
// and records what each dialog was opened with; services without a dialog
// of their own, and an empty queue, cancel.
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

// Message boxes and file dialogs only, as services that know no colours.
class BoxesOnly : public UiServices {
public:
    int messageBox(WindowHandle, const std::string&, const std::string&, unsigned style) override
    {
        return defaultAnswer(style);
    }
    std::optional<std::string> fileDialog(WindowHandle, const FileDialogRequest&) override { return {}; }
};

} // namespace

TEST(ColourSeam, ScriptAnswersInTurnAndRecordsTheRequests)
{
    auto script = std::make_shared<ScriptedAnswers>();
    const auto previous = installUiServices(script);
    script->answerColour(0x00FF8040);
    script->answerColour(std::nullopt);

    ColourRequest request;
    request.initial = 0x000000FF;
    request.custom[3] = 0x00123456;
    EXPECT_EQ(colourDialog(0, request), std::optional<std::uint32_t>(0x00FF8040));
    EXPECT_EQ(colourDialog(0, request), std::nullopt);
    EXPECT_EQ(colourDialog(0, request), std::nullopt);   // nothing queued: cancelled
    const auto requests = script->colourRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].initial, 0x000000FFu);
    EXPECT_EQ(requests[0].custom[3], 0x00123456u);

    script->answerColour(1);
    script->clear();
    EXPECT_TRUE(script->colourRequests().empty());
    EXPECT_EQ(colourDialog(0, request), std::nullopt);

    installUiServices(std::make_shared<BoxesOnly>());
    EXPECT_EQ(colourDialog(0, request), std::nullopt);
    installUiServices(previous);
}
