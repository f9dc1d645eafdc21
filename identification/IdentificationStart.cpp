#include "identification/IdentificationStart.h"

#include "identification/ClickClassifier.h"
#include "identification/ClickIdSettings.h"
#include "model/IdentificationServices.h"

#include <memory>

namespace {

class Identification : public IdentificationServices {
public:
    void CreateClickIdSettings() override { ::CreateClickIdSettings(); }
    void CloseEventDatabase() override {}
    void CloseMatlabEngine() override {}
};

} // namespace

void InstallIdentification()
{
    installIdentificationServices(std::make_shared<Identification>());
    InstallClickClassifier();
}
