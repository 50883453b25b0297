// The build-code document in its JSON form, as the updater reads and selects from it.
#include "BuildCodeJson.h"
#include "FuzzSupport.h"
#include "HotUpdateSA.h"

void fuzz::json::BuildCodeJson(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::optional<std::string> text = Utf8Text(fuzz::BytesOf(data, size));
  if (::BuildCodeJson::IsJson(text)) {
    auto doc = ::BuildCodeJson::Parse(text);
    ::BuildCodeJson::SelectByStep(doc, std::string("LIVE"));
    ::BuildCodeJson::SelectEntry(doc, 120, std::nullopt);
    ::BuildCodeJson::ToJson(*doc);
  }
}

KETTA_FUZZ_ENTRY(fuzz::json::BuildCodeJson)
