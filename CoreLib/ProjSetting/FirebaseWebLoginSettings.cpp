#include "ProjSetting/FirebaseWebLoginSettings.h"

#include "Tovra/DeploymentConfig.h"

namespace BraskCoreLib::ProjSetting {

FirebaseWebLoginSettings::FirebaseWebLoginSettings()
    : apiKey(Tovra::DeploymentConfig::Get("firebase.webLogin.apiKey").value_or("")),
      authDomain(Tovra::DeploymentConfig::Get("firebase.webLogin.authDomain").value_or("")) {}

}  // namespace BraskCoreLib::ProjSetting
