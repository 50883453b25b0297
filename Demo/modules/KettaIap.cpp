// Demo store plug-in module, loaded after "Ketta".
#include "GameModule.h"

namespace KettaIap {
int Revision() { return DEMO_REVISION; }
}  // namespace KettaIap

extern "C" void SysModuleMain(Sys::ModuleBuilder& m) {
  m.Name("Ketta.IAP.TovraIap5", DEMO_FULL_NAME("Ketta.IAP.TovraIap5"));
  m.Type("Ketta.IAP.TovraIap5.Info").StaticMethod("Revision", &KettaIap::Revision);
}
