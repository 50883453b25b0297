// The boot configuration, "HotUpdate/bootconfig.json", packed with the application.
#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "HotUpdateSA.h"
#include "Tovra/JsonUtility.h"

class BootConfig {
 public:
  // Address of the build-code document; empty: no remote revision is looked for.
  std::string buildCodeUrl;
  // Base address of the revision folders, holding "_<buildCode>_"; the revision number is appended directly.
  std::string hotupdateBaseUrl;
  int buildCode = 0;
  int embeddedDllRevision = 0;

  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(BootConfig, buildCodeUrl), TOVRA_FIELD(BootConfig, hotupdateBaseUrl),
                      TOVRA_FIELD(BootConfig, buildCode), TOVRA_FIELD(BootConfig, embeddedDllRevision)};
  }
};

// The configuration held in `bytes` (UTF-8 JSON), or null after the warning
// "[Updater] bootconfig 파싱 실패: <message>" when it cannot be read, whatever the
// reason (malformed text, a number too large for its field, a wrong kind).
std::shared_ptr<BootConfig> ReadBootConfig(const Bytes& bytes);
