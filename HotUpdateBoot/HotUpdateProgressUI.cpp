#include "HotUpdateProgressUI.h"

#include <cmath>

namespace {

// Nearest integer with halves to the even neighbour; `v` lies in 0..100.
int RoundHalfToEven(double v) {
  const double down = std::floor(v);
  const double diff = v - down;
  double r = down;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0)) r = down + 1;
  return static_cast<int>(r);
}

}  // namespace

void HotUpdateProgressUI::Bind(Tovra::Ref<Tovra::UI::Slider> bar, Tovra::Ref<Tovra::UI::Text> percent,
                               Tovra::Ref<Tovra::UI::Text> status, Tovra::Ref<Tovra::UI::Text> version) {
  fillBar = std::move(bar);
  percentText = std::move(percent);
  statusText = std::move(status);
  versionText = std::move(version);
}

void HotUpdateProgressUI::Report(float ratio, std::int64_t, std::int64_t, const std::optional<std::string>& status) {
  // NaN would pass both bounds and reach the integer conversion; it shows as nothing done.
  if (std::isnan(ratio) || ratio < 0) ratio = 0;
  if (ratio > 1) ratio = 1;
  if (fillBar) fillBar->set_value(ratio);
  const float percent = ratio * 100.0f;
  if (percentText) percentText->set_text(std::to_string(RoundHalfToEven(static_cast<double>(percent))) + "%");
  if (statusText) statusText->set_text(status.value_or(std::string()));
}

void HotUpdateProgressUI::SetError(const std::string& msg) {
  if (statusText) statusText->set_text(msg);
}

void HotUpdateProgressUI::SetVersions(const std::string& current, const std::string& latest) {
  if (versionText) versionText->set_text("Current " + current + "   |   Latest " + latest);
}
