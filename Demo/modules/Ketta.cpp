// Demo game module "Ketta" with the login preparer that the boot hands over to.
// It prepares over a few frames, reporting progress, then completes with success,
// and logs the login types that its edition's SDK configurations enable.
#include <memory>
#include <optional>
#include <string>

#include "Core/LoginCapability.h"
#include "Core/LoginSdkConfig.h"
#include "GameModule.h"
#include "HotUpdateProgress.h"
#include "StringExtention.h"
#include "Tovra/AssetBundle.h"
#include "Tovra/Behaviour.h"
#include "Tovra/Debug.h"

namespace Ketta::Sdk {

// The demo's login SDK: the account types it lists come from the registry seed.
class DemoLoginSdkConfig : public LoginSdkConfig {
 public:
  std::vector<BraskCoreLib::ProjSetting::AccountType> accountTypes;

  AccountTypes SupportedAccountTypes() const override {
    return std::make_shared<const std::vector<BraskCoreLib::ProjSetting::AccountType>>(accountTypes);
  }
  std::shared_ptr<ISdkModule> CreateModule() override { return nullptr; }
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(DemoLoginSdkConfig, sdkName), TOVRA_FIELD(DemoLoginSdkConfig, accountTypes)};
  }
};

// The demo plays the Korean edition.
constexpr auto kEdition = BraskCoreLib::ProjSetting::BuildStage::KR;

void LogEnabledLoginTypes() {
  std::vector<std::string> names;
  for (auto type : LoginCapability::GetEnabledLoginTypes(kEdition)) names.push_back(Sys::EnumName(type));
  Tovra::Debug::Log("[Ketta] login types of " + Sys::EnumName(kEdition) + ": " +
                    StringExtention::JoinStr(names, ", ", "none"));
}

}  // namespace Ketta::Sdk

namespace Ketta::Boot {

class LoginPreparation : public Tovra::Behaviour {
 public:
  LoginPreparation(HotUpdateProgress progress, Sys::Action<bool, std::optional<std::string>> done)
      : progress_(std::move(progress)), done_(std::move(done)) {}

  void Update() override {
    ++step_;
    if (step_ <= kSteps) {
      progress_(static_cast<float>(step_) / kSteps, step_, kSteps, std::string("Preparing login"));
      return;
    }
    Tovra::Debug::Log("[Ketta] login preparation done");
    Ketta::Sdk::LogEnabledLoginTypes();
    auto done = done_;
    Tovra::Object::Destroy(gameObject());
    done(true, std::string());
  }

 private:
  static constexpr int kSteps = 5;
  HotUpdateProgress progress_;
  Sys::Action<bool, std::optional<std::string>> done_;
  int step_ = 0;
};

class HotUpdateLoginPreparer {
 public:
  static void PrepareLoginScene(int dataVersion, HotUpdateProgress progress,
                                Sys::Action<bool, std::optional<std::string>> done) {
    Tovra::Debug::Log("[Ketta] PrepareLoginScene dataVersion=" + std::to_string(dataVersion) +
                      " revision=" + std::to_string(DEMO_REVISION));
    auto go = Tovra::GameObject::Create("LoginPreparation");
    go->AddComponent<LoginPreparation>(std::move(progress), std::move(done));
  }
};

}  // namespace Ketta::Boot

extern "C" void SysModuleMain(Sys::ModuleBuilder& m) {
  m.Name("Ketta", DEMO_FULL_NAME("Ketta"));
  m.Type("Ketta.Boot.HotUpdateLoginPreparer")
      .StaticMethod("PrepareLoginScene", &Ketta::Boot::HotUpdateLoginPreparer::PrepareLoginScene);
  m.Type("Ketta.Sdk.DemoLoginSdkConfig").Base(Sys::TypeOf<LoginSdkConfig>()).Cpp<Ketta::Sdk::DemoLoginSdkConfig>();
  Tovra::SerializedTypes::Register<Ketta::Sdk::DemoLoginSdkConfig>();
}
