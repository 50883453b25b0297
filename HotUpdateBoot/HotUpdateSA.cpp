#include "HotUpdateSA.h"

#include <filesystem>

#include "Sys/Text.h"
#include "Tovra/Application.h"
#include "Tovra/Debug.h"
#include "Tovra/WebRequest.h"

std::string Utf8Text(const Bytes& bytes) {
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Editors on some platforms begin UTF-8 files with a byte-order mark; it is no text.
  if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
  return Sys::MapCodePoints(raw, [](char32_t cp) { return cp; });
}

std::string HotUpdateSA::Url(const std::string& rel) {
  return (std::filesystem::path(Tovra::Application::streamingAssetsPath()) / rel).string();
}

Tovra::Routine HotUpdateSA::Read(std::string rel, BytesCallback cb) {
  auto request = Tovra::WebRequest::Get(Url(rel));
  co_yield request.SendWebRequest();
  if (request.result() == Tovra::WebRequest::Result::Success) {
    cb(request.data());
  } else {
    Tovra::Debug::LogWarning("[HotUpdateSA] read 실패 " + rel + ": " + request.error());
    cb(std::nullopt);
  }
}
