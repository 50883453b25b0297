// The settings of a login through the hosted identity service's web flow.
//
// Both defaults are values of the deployment's identity project, read from the
// deployment configuration (Tovra/DeploymentConfig.h) under
// "firebase.webLogin.apiKey" and "firebase.webLogin.authDomain"; they are empty
// when the deployment has none.
#pragma once

#include <string>

namespace BraskCoreLib::ProjSetting {

class FirebaseWebLoginSettings {
 public:
  FirebaseWebLoginSettings();

  // The Web API key of the service's project (39 letters, digits, '-' and '_').
  std::string apiKey;
  // The host name of the project's authentication domain.
  std::string authDomain;
};

}  // namespace BraskCoreLib::ProjSetting
