/*
 * Turns positions in a caller's range into the percentage that the bar of one shared pop-up shows.
 * Callers come in through the free functions, directly or by way of the sink, and these create,
 * update or delete the single object. Each setter stores its value first and then pushes the
 * result to the platform pop-up.
 */
#include "app/ProgressInfo.h"

#include "platform/ui/ProgressPopup.h"

#include <algorithm>

namespace {

constexpr const char* kDefaultCaption = "Velmora Click";

std::unique_ptr<TProgressInfo> g_progressInfo;

// The progress seam of the lower layers, in percent.
class ProgressInfoSink : public plat::ProgressSink {
public:
    void show(const std::string& caption, const std::string& text) override
    {
        // With a pop-up already open this rewinds it to 0, and the new caption has no effect.
        ShowProgress(0, 0, 100, 0, text, caption);
    }
    void set(int percent) override { SetProgress(percent); }
    void close() override { CloseProgress(); }
};

} // namespace

TProgressInfo::TProgressInfo(plat::WindowHandle, const std::string& caption, const std::string& text,
                             int position, int maximum, int minimum)
    : popup_(std::make_unique<plat::ProgressPopup>()),
      caption_(caption.empty() ? kDefaultCaption : caption),
      text_(text),
      minimum_(minimum),
      maximum_(maximum),
      position_(position)
{
    // Comes last because Percent() needs the range and position in place.
    Show();
}

TProgressInfo::~TProgressInfo() { popup_->close(); }

void TProgressInfo::SetRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    popup_->set(Percent());
}

void TProgressInfo::SetPosition(int position)
{
    position_ = position;
    popup_->set(Percent());
}

void TProgressInfo::SetText(const std::string& text)
{
    text_ = text;
    Refresh();
}

void TProgressInfo::Show() { Refresh(); }

void TProgressInfo::Refresh() { popup_->show(caption_, text_, Percent()); }

int TProgressInfo::Percent() const
{
    // An empty or reversed range cannot be divided by: the bar is full once the position reaches
    // the maximum, else empty.
    if (maximum_ <= minimum_)
        return position_ >= maximum_ ? 100 : 0;
    const long long done = static_cast<long long>(position_) - minimum_;
    // Range 200 to 600 at position 300 gives 100 * 100 / 400 = 25; position 700 gives 125, cut to
    // 100. The 64-bit arithmetic keeps wide ranges from overflowing.
    return static_cast<int>(std::clamp(done * 100 / (static_cast<long long>(maximum_) - minimum_), 0LL, 100LL));
}

bool TProgressInfo::IsShown() const { return popup_->isShown(); }

void ShowProgress(plat::WindowHandle parent, int minimum, int maximum, int position, const std::string& text,
                  const std::string& caption)
{
    if (!g_progressInfo) {
        g_progressInfo = std::make_unique<TProgressInfo>(parent, caption, text, position, maximum, minimum);
        return;
    }
    g_progressInfo->SetRange(minimum, maximum);
    g_progressInfo->SetPosition(position);
    g_progressInfo->SetText(text);
}

void SetProgress(int position, const std::string& text)
{
    if (!g_progressInfo)
        return;
    g_progressInfo->SetPosition(position);
    // An empty text leaves the shown line alone, which the sink's set() relies on.
    if (!text.empty())
        g_progressInfo->SetText(text);
}

void CloseProgress() { g_progressInfo.reset(); }

TProgressInfo* CurrentProgressInfo() { return g_progressInfo.get(); }

std::shared_ptr<plat::ProgressSink> InstallProgressInfo()
{
    return plat::installProgress(std::make_shared<ProgressInfoSink>());
}
