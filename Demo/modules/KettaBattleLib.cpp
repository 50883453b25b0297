// Demo battle library: a module the game code needs before "Ketta".
#include "GameModule.h"

namespace KettaBattleLib {
int Revision() { return DEMO_REVISION; }
}  // namespace KettaBattleLib

extern "C" void SysModuleMain(Sys::ModuleBuilder& m) {
  m.Name("KettaBattleLib", DEMO_FULL_NAME("KettaBattleLib"));
  m.Type("KettaBattleLib.Info").StaticMethod("Revision", &KettaBattleLib::Revision);
}
