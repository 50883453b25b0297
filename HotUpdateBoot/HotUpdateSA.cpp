#include "HotUpdateSA.h"

#include <filesystem>

#include "Tovra/Application.h"
#include "Tovra/Debug.h"
#include "Tovra/WebRequest.h"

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
