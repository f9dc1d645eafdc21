#include "model/IdentificationServices.h"

#include <mutex>

namespace {

class NoIdentificationServices : public IdentificationServices {
public:
    void CreateClickIdSettings() override {}
    void CloseEventDatabase() override {}
    void CloseMatlabEngine() override {}
};

std::mutex g_Mutex;
std::shared_ptr<IdentificationServices> g_Installed;

} // namespace

IdentificationServices& identificationServices()
{
    static NoIdentificationServices none;
    std::lock_guard lock(g_Mutex);
    return g_Installed ? *g_Installed : static_cast<IdentificationServices&>(none);
}

std::shared_ptr<IdentificationServices> installIdentificationServices(
    std::shared_ptr<IdentificationServices> services)
{
    std::lock_guard lock(g_Mutex);
    auto previous = std::move(g_Installed);
    g_Installed = std::move(services);
    return previous;
}
