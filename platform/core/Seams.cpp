#include "platform/core/Seams.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {
namespace {

// An installed service with a default that stands in while none is installed.
template <class Service>
class Installed {
public:
    explicit Installed(std::shared_ptr<Service> fallback) : fallback_(fallback), current_(std::move(fallback)) {}

    std::shared_ptr<Service> get()
    {
        std::lock_guard lock(mutex_);
        return current_;
    }

    std::shared_ptr<Service> install(std::shared_ptr<Service> replacement)
    {
        std::lock_guard lock(mutex_);
        auto previous = std::move(current_);
        current_ = replacement ? std::move(replacement) : fallback_;
        return previous;
    }

private:
    std::mutex mutex_;
    const std::shared_ptr<Service> fallback_;
    std::shared_ptr<Service> current_;
};

std::shared_ptr<UiServices> headlessServices()
{
    auto answers = std::make_shared<ScriptedAnswers>();
    if (const char* script = std::getenv("VELMORA_SCRIPTED_ANSWERS")) {
        if (!answers->loadFile(script))
            std::fprintf(stderr, "VelmoraClick: cannot read the scripted answers in %s\n", script);
    }
    return answers;
}

Installed<UiServices>& services()
{
    static auto* installed = new Installed<UiServices>(headlessServices());
    return *installed;
}

class SilentProgress : public ProgressSink {
public:
    void show(const std::string&, const std::string&) override {}
    void set(int) override {}
    void close() override {}
};

Installed<ProgressSink>& progressSinks()
{
    static auto* installed = new Installed<ProgressSink>(std::make_shared<SilentProgress>());
    return *installed;
}

// The mode is asked for at every access to a click's header, so its
// accessor is read without a lock: every accessor installed is kept for the
// life of the program (a handful: the application's and the tests'), so the
// one read is never freed under its reader.
using ModeAccessor = std::function<int()>;
class ModeAccessors {
public:
    ModeAccessors() { install({}); }

    int mode() const { return (*current_.load(std::memory_order_acquire))(); }

    void install(ModeAccessor accessor)
    {
        std::lock_guard lock(mutex_);
        if (!accessor)
            accessor = [] { return 1; };
        kept_.push_back(std::make_unique<ModeAccessor>(std::move(accessor)));
        current_.store(kept_.back().get(), std::memory_order_release);
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<ModeAccessor>> kept_;
    std::atomic<const ModeAccessor*> current_{nullptr};
};

ModeAccessors& modeAccessors()
{
    static auto* accessors = new ModeAccessors;
    return *accessors;
}

// The buttons of each box type, in order; the style's default-button bits
// pick one (the first when the box has fewer).
constexpr std::array<std::array<int, 3>, 6> kButtons{{
    {IDOK, 0, 0},                      // MB_OK
    {IDOK, IDCANCEL, 0},               // MB_OKCANCEL
    {IDABORT, IDRETRY, IDIGNORE},      // MB_ABORTRETRYIGNORE
    {IDYES, IDNO, IDCANCEL},           // MB_YESNOCANCEL
    {IDYES, IDNO, 0},                  // MB_YESNO
    {IDRETRY, IDCANCEL, 0},            // MB_RETRYCANCEL
}};

} // namespace

int defaultAnswer(unsigned style)
{
    const unsigned type = style & 0xFu;
    if (type >= kButtons.size())
        return IDOK;
    const auto& buttons = kButtons[type];
    const unsigned index = (style >> 8) & 0xFu;
    if (index < buttons.size() && buttons[index] != 0)
        return buttons[index];
    return buttons[0];
}

UiServices& uiServices()
{
    return *services().get();
}

std::shared_ptr<UiServices> installUiServices(std::shared_ptr<UiServices> replacement)
{
    return services().install(std::move(replacement));
}

int messageBox(WindowHandle owner, const std::string& text, const std::string& caption, unsigned style)
{
    return services().get()->messageBox(owner, text, caption, style);
}

int messageBox(WindowHandle owner, const BoxMessage& box)
{
    return messageBox(owner, box.text, box.caption, box.style);
}

void messageBoxes(WindowHandle owner, const BoxMessages& boxes)
{
    for (const BoxMessage& box : boxes)
        messageBox(owner, box);
}

BoxAsker boxesOver(WindowHandle owner)
{
    return [owner](const BoxMessage& box) { return messageBox(owner, box); };
}

std::optional<std::string> fileDialog(WindowHandle owner, const FileDialogRequest& request)
{
    return services().get()->fileDialog(owner, request);
}

std::optional<std::uint32_t> colourDialog(WindowHandle owner, ColourRequest& request)
{
    return services().get()->colourDialog(owner, request);
}

ProgressSink& progress()
{
    return *progressSinks().get();
}

std::shared_ptr<ProgressSink> installProgress(std::shared_ptr<ProgressSink> sink)
{
    return progressSinks().install(std::move(sink));
}

int applicationMode()
{
    return modeAccessors().mode();
}

void installApplicationMode(std::function<int()> accessor)
{
    modeAccessors().install(std::move(accessor));
}

} // namespace plat
