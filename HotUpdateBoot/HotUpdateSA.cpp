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
  return Get(
      Url(rel), std::move(cb),
      [rel](const std::string& error) { Tovra::Debug::LogWarning("[HotUpdateSA] read 실패 " + rel + ": " + error); },
      {}, kMaxModuleBytes);
}

Tovra::Routine HotUpdateSA::Get(std::string url, BytesCallback cb, GetFailure onFailure, BodyReceiver receiver,
                                std::optional<std::uint64_t> maxBodySize) {
  auto request = Tovra::WebRequest::Get(url);
  if (maxBodySize) request.SetMaxBodySize(*maxBodySize);
  if (receiver) {
    // The request stays in this frame until it has ended, so the receiver may ask it.
    const Tovra::WebRequest* asked = &request;
    request.SetBodyReceiver([asked, &receiver](const std::uint8_t* data, std::size_t size) {
      return receiver(data, size, asked->announcedLength());
    });
  }
  co_yield request.SendWebRequest();
  if (request.result() == Tovra::WebRequest::Result::Success) {
    cb(request.TakeData());
  } else {
    if (onFailure) onFailure(request.error());
    cb(std::nullopt);
  }
}
