/*
 * Holds one process-wide slot from which identificationServices() answers and into which
 * installIdentificationServices() puts an implementation. The slot is a static local of slot(), so
 * it is constructed on first use, whatever order the static objects of other files start in.
 */
#include "model/IdentificationServices.h"

#include "model/ServiceSlot.h"

namespace {

class NoIdentificationServices : public IdentificationServices {
public:
    void CreateClickIdSettings() override {}
    void CloseEventDatabase() override {}
    void CloseMatlabEngine() override {}
};

ServiceSlot<IdentificationServices, NoIdentificationServices>& slot()
{
    static ServiceSlot<IdentificationServices, NoIdentificationServices> services;
    return services;
}

} // namespace

IdentificationServices& identificationServices() { return slot().Get(); }

std::shared_ptr<IdentificationServices> installIdentificationServices(std::shared_ptr<IdentificationServices> services)
{
    return slot().Install(std::move(services));
}
