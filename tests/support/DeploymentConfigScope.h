// Installs fake deployment values for a test and restores the previous ones.
//
//   ketta::test::DeploymentConfigScope deployment({{"firebase.webLogin.apiKey", "dummy-key"}});
//   ketta::test::DeploymentConfigScope none; // a deployment without values
#pragma once

#include <initializer_list>

#include "Tovra/DeploymentConfig.h"

namespace ketta::test {

class DeploymentConfigScope {
 public:
  DeploymentConfigScope()
      : DeploymentConfigScope(std::initializer_list<Tovra::DeploymentConfig::Values::value_type>{}) {}
  explicit DeploymentConfigScope(std::initializer_list<Tovra::DeploymentConfig::Values::value_type> values)
      : previous_(Tovra::DeploymentConfig::All()) {
    Tovra::DeploymentConfig::Install(Tovra::DeploymentConfig::Values(values));
  }
  ~DeploymentConfigScope() { Tovra::DeploymentConfig::Install(std::move(previous_)); }
  DeploymentConfigScope(const DeploymentConfigScope&) = delete;
  DeploymentConfigScope& operator=(const DeploymentConfigScope&) = delete;

 private:
  Tovra::DeploymentConfig::Values previous_;
};

}  // namespace ketta::test
