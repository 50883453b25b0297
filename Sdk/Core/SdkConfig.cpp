#include "Core/SdkConfig.h"

#include <typeinfo>

#include "Sys/Object.h"

std::string SdkConfig::ToString() const {
  std::string name = Sys::TypeDisplayName(typeid(*this));
  // Drop the namespaces, not the "::" inside template arguments.
  auto colon = name.rfind("::", name.find('<'));
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::optional<std::string> SdkConfig::BuildFilesRoot() const { return std::nullopt; }
SdkConfig::TextList SdkConfig::GradleDependencies() const { return EmptyTexts(); }
SdkConfig::TextList SdkConfig::AndroidSourceDirectories() const { return EmptyTexts(); }
SdkConfig::TextList SdkConfig::GradleRepositories() const { return EmptyTexts(); }
SdkConfig::TextList SdkConfig::ScriptingDefines() const { return EmptyTexts(); }
SdkConfig::TextList SdkConfig::GetScriptingDefines(const std::optional<std::string>&) const {
  return ScriptingDefines();
}
SdkConfig::TextList SdkConfig::DependencyXmlPaths() const { return EmptyTexts(); }
SdkConfig::TextList SdkConfig::AndroidLibPaths() const { return EmptyTexts(); }
SdkConfig::TextList SdkConfig::IOSPluginPaths() const { return EmptyTexts(); }
SdkConfig::StageFileList SdkConfig::StageFiles() const { return EmptyStageFiles(); }
SdkConfig::StageFileList SdkConfig::GetStageFiles(const std::optional<std::string>&) const { return StageFiles(); }
SdkConfig::TextMap SdkConfig::PackageOverrides() const { return nullptr; }
void SdkConfig::GenerateRuntimeFiles(const std::optional<std::string>&) {}

const SdkConfig::TextList& SdkConfig::EmptyTexts() {
  static const auto* empty = new TextList(std::make_shared<const std::vector<std::string>>());
  return *empty;
}

const SdkConfig::StageFileList& SdkConfig::EmptyStageFiles() {
  static const auto* empty = new StageFileList(std::make_shared<const std::vector<StageFile>>());
  return *empty;
}
