// The configuration asset of one SDK that an edition uses, listed per build stage by
// the SDK registry. At run time it answers CreateModule; the rest is the build-file
// contract that the build tools read, which this base answers with empty values:
//
//   class MySdkConfig : public LoginSdkConfig {
//     std::shared_ptr<ISdkModule> CreateModule() override { return std::make_shared<MyModule>(); }
//     TextList ScriptingDefines() const override { return defines_; }
//     ...
//   };
//
// The empty lists are shared and unmodifiable: every read may answer the same one.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/ISdkModule.h"
#include "Tovra/ScriptableObject.h"

class SdkConfig : public Tovra::ScriptableObject {
 public:
  // A file the build copies into the project; the build tools interpret it.
  struct StageFile {
    Tovra::Ref<Tovra::Object> sourceAsset;
    std::string destinationPath;
    std::string sourcePath;
  };

  using TextList = std::shared_ptr<const std::vector<std::string>>;
  using StageFileList = std::shared_ptr<const std::vector<StageFile>>;
  using TextMap = std::shared_ptr<const std::map<std::string, std::string>>;

  // Serialized with the asset; nothing in the system reads it.
  std::string sdkName;

  // The simple name of the concrete class ("WexloWebSdkConfig"), whatever sdkName holds.
  virtual std::string ToString() const;
  // Null: no root folder.
  virtual std::optional<std::string> BuildFilesRoot() const;
  // The SDK's run-time module, or null when it has none.
  virtual std::shared_ptr<ISdkModule> CreateModule() = 0;
  virtual TextList GradleDependencies() const;
  virtual TextList AndroidSourceDirectories() const;
  virtual TextList GradleRepositories() const;
  virtual TextList ScriptingDefines() const;
  // ScriptingDefines(), whatever the platform (null included).
  virtual TextList GetScriptingDefines(const std::optional<std::string>& platform) const;
  virtual TextList DependencyXmlPaths() const;
  virtual TextList AndroidLibPaths() const;
  virtual TextList IOSPluginPaths() const;
  virtual StageFileList StageFiles() const;
  // StageFiles(), whatever the platform (null included).
  virtual StageFileList GetStageFiles(const std::optional<std::string>& platform) const;
  // Null: no overrides.
  virtual TextMap PackageOverrides() const;
  // Does nothing here.
  virtual void GenerateRuntimeFiles(const std::optional<std::string>& buildStep);

 protected:
  SdkConfig() = default;
  // The shared empty values.
  static const TextList& EmptyTexts();
  static const StageFileList& EmptyStageFiles();
};
