// The log lines that end the boot routine of HotUpdateBootstrap: each start writes exactly
// one of them, so a host can tell from its log how the boot ended. The texts that end in a
// space or ": " go on with the module's name, the error's full text or the game's message.
#pragma once

struct HotUpdateBootEnd {
  static constexpr const char* HandoffComplete = "[HotUpdateBoot] LoginScene 핸드오프 완료";
  static constexpr const char* NoModules = "[HotUpdateBoot] dll 확보 실패";
  // + module name + ": " + the error's full text
  static constexpr const char* ModuleLoadFailed = "[HotUpdateBoot] Assembly.Load 실패 ";
  static constexpr const char* NoKettaModule = "[HotUpdateBoot] Ketta 어셈블리 미확보";
  static constexpr const char* HandoffTypeMissing = "[HotUpdateBoot] HotUpdateLoginPreparer 타입 없음";
  static constexpr const char* HandoffMethodMissing = "[HotUpdateBoot] PrepareLoginScene 없음";
  // + the error's full text
  static constexpr const char* HandoffCallFailed = "[HotUpdateBoot] PrepareLoginScene 호출 실패: ";
  // + the game's message
  static constexpr const char* PreparationFailed = "[HotUpdateBoot] 준비 실패: ";

  // Every end: its text, whether the line goes on after it, and the name a host reports
  // it by. The first is the one end where the game took over.
  struct Line {
    const char* text;
    bool takesSuffix;
    const char* reportName;
  };
  static constexpr Line Lines[] = {
      {HandoffComplete, false, "handoff-complete"},        {NoModules, false, "no-modules"},
      {ModuleLoadFailed, true, "module-load-failed"},      {NoKettaModule, false, "no-ketta-module"},
      {HandoffTypeMissing, false, "handoff-type-missing"}, {HandoffMethodMissing, false, "handoff-method-missing"},
      {HandoffCallFailed, true, "handoff-call-failed"},    {PreparationFailed, true, "preparation-failed"},
  };
};
