// The settings of an error-report upload service. Everything is absent (or
// false) until the edition's settings fill it in.
#pragma once

#include <optional>
#include <string>

namespace BraskCoreLib::ProjSetting {

class ErrorReportSetting {
 public:
  // Whether the reporter may edit the name sent with a report.
  bool canEditName = false;
  // The address that receives reports.
  std::optional<std::string> uploadUrl;
  // A format text for the address that receives attached files.
  std::optional<std::string> uploadFileUrlFmt;
  // The service's access key.
  std::optional<std::string> apikey;
  // The project's identifier at the service.
  std::optional<std::string> projectId;
};

}  // namespace BraskCoreLib::ProjSetting
