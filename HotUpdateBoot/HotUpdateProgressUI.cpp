#include "HotUpdateProgressUI.h"

void HotUpdateProgressUI::Report(float, std::int64_t, std::int64_t, const std::optional<std::string>&) {}
void HotUpdateProgressUI::SetError(const std::string&) {}
void HotUpdateProgressUI::SetVersions(const std::string&, const std::string&) {}
