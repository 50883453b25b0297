// Demo game module "Ketta" with the login preparer that the boot hands over to.
// It prepares over a few frames, reporting progress, then completes with success.
#include <memory>
#include <optional>
#include <string>

#include "GameModule.h"
#include "HotUpdateProgress.h"
#include "Tovra/Behaviour.h"
#include "Tovra/Debug.h"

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
}
