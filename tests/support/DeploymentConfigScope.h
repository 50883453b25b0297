// Installs fake deployment values for a test and restores the previous ones.
//
//   DeploymentConfigScope deployment({{"firebase.apiKey", "dummy-key"}});
#pragma once

#include "Tovra/DeploymentConfig.h"

class DeploymentConfigScope {
 public:
  explicit DeploymentConfigScope(Tovra::DeploymentConfig::Values values) : previous_(Tovra::DeploymentConfig::All()) {
    Tovra::DeploymentConfig::Install(std::move(values));
  }
  ~DeploymentConfigScope() { Tovra::DeploymentConfig::Install(std::move(previous_)); }
  DeploymentConfigScope(const DeploymentConfigScope&) = delete;
  DeploymentConfigScope& operator=(const DeploymentConfigScope&) = delete;

 private:
  Tovra::DeploymentConfig::Values previous_;
};
