#include "session/SessionListener.h"

#include "model/ServiceSlot.h"
#include "platform/core/Seams.h"

namespace {

class NoWindows : public SessionListener {
public:
    int Message(plat::WindowHandle, const std::string&, const std::string&, unsigned style) override
    {
        return plat::defaultAnswer(style);
    }
    void ShowProgress(plat::WindowHandle, int, const std::string&) override {}
    void SetProgress(int) override {}
    void CloseProgress() override {}
    void ShowMessageInfo(plat::WindowHandle, const std::string&) override {}
    void CloseMessageInfo() override {}
    void KeepWindowsLive() override {}
    void OpenCheckDatabaseForm(plat::WindowHandle) override {}
    void EventsGone() override {}
    void StorageChanged(std::uint32_t) override {}
    std::int32_t LoadedSection() override { return -1; }
    std::vector<std::string> ClickTypeNames() override { return {}; }
};

ServiceSlot<SessionListener, NoWindows>& slot()
{
    static ServiceSlot<SessionListener, NoWindows> listener;
    return listener;
}

} // namespace

SessionListener& sessionListener() { return slot().Get(); }

std::shared_ptr<SessionListener> installSessionListener(std::shared_ptr<SessionListener> listener)
{
    return slot().Install(std::move(listener));
}
