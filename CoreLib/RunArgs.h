// Values from a command-line argument list.
//
//   BraskCoreLib::RunArgs args(argList);            // {"-stage", "KR", "-v"}
//   args.getArg("-stage");                          // "KR"
//   args.read("-v", [](const std::string& v) {});   // not called: "-v" is last
//   args.getArg(0);                                 // "-stage"
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BraskCoreLib {

class RunArgs {
 public:
  // Keeps the list itself, not a copy. Every call on an absent list raises
  // NullReferenceException.
  explicit RunArgs(std::shared_ptr<std::vector<std::string>> args);

  // Calls `callback` with the argument after every argument (first to
  // second-to-last) equal to `key` by ordinal comparison. A value is tested as a
  // key in its turn too. An absent callback raises NullReferenceException at the first match.
  void read(const std::string& key, const std::function<void(const std::string&)>& callback) const;
  // The argument after the first one equal to `key`; `defval` when there is none.
  // The last argument is never taken as a key.
  std::string getArg(const std::string& key, std::string defval = "") const;
  // The argument at `n`, or `defval` when `n` is not below the count. A negative
  // `n` raises ArgumentException (parameter "n").
  std::string getArg(int32_t n, std::string defval = "") const;

 private:
  const std::vector<std::string>& Args() const;
  std::shared_ptr<std::vector<std::string>> args;
};

}  // namespace BraskCoreLib
