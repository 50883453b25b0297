// The boot progress view: bar, percentage, status and version labels.
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <optional>
#include <sstream>

#include "CaseName.h"
#include "HotUpdateProgressUI.h"
#include "Tovra/Scene.h"

using Tovra::UI::Slider;
using Tovra::UI::Text;

namespace {

class ProgressView : public ::testing::Test {
 protected:
  void SetUp() override {
    auto go = Tovra::GameObject::Create("Progress");
    ui = go->AddComponent<HotUpdateProgressUI>();
    bar = go->AddComponent<Slider>();
    percent = Label("Percent");
    status = Label("Status");
    version = Label("Version");
    ui->Bind(bar, percent, status, version);
  }
  void TearDown() override { Tovra::Scene::Active().Clear(); }

  static Text* Label(const char* name) { return Tovra::GameObject::Create(name)->AddComponent<Text>(); }

  HotUpdateProgressUI* ui = nullptr;
  Slider* bar = nullptr;
  Text* percent = nullptr;
  Text* status = nullptr;
  Text* version = nullptr;
};

struct ReportCase {
  float ratio;
  float bar;
  const char* percent;
};

// "0.125 shows 12%": the case's name in test lists.
std::string CaseName(const ReportCase& c) {
  std::ostringstream out;
  out << c.ratio << " shows " << c.percent;
  return out.str();
}
void PrintTo(const ReportCase& c, std::ostream* os) { *os << CaseName(c); }

class ProgressReport : public ProgressView, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ProgressReport, ShowsClampedRatioAndPercentWithHalvesToEven) {
  const auto& c = GetParam();
  ui->Report(c.ratio, 123, 456, "Loading code");
  EXPECT_EQ(bar->value(), c.bar);
  EXPECT_EQ(percent->text(), c.percent);
  EXPECT_EQ(status->text(), "Loading code");
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Ratios, ProgressReport,
                         ::testing::Values(ReportCase{0.125f, 0.125f, "12%"}, ReportCase{0.375f, 0.375f, "38%"},
                                           ReportCase{0.625f, 0.625f, "62%"}, ReportCase{0.875f, 0.875f, "88%"},
                                           ReportCase{0.005f, 0.005f, "0%"}, ReportCase{0.015f, 0.015f, "2%"},
                                           ReportCase{0.95f, 0.95f, "95%"}, ReportCase{0.97f, 0.97f, "97%"},
                                           ReportCase{1.0f / 3 * 0.95f, 1.0f / 3 * 0.95f, "32%"},
                                           ReportCase{0, 0, "0%"}, ReportCase{1, 1, "100%"}, ReportCase{-0.5f, 0, "0%"},
                                           ReportCase{1.5f, 1, "100%"}, ReportCase{-kInf, 0, "0%"},
                                           ReportCase{kInf, 1, "100%"}, ReportCase{kNaN, 0, "0%"}),
                         ketta::test::CaseName());

TEST_F(ProgressView, ReportWithoutStatusEmptiesTheLabel) {
  ui->Report(0.5f, 0, 0, "Applying code");
  ui->Report(0.5f, 0, 0, std::nullopt);
  EXPECT_EQ(status->text(), "");
}

TEST_F(ProgressView, ErrorKeepsBarAndPercentOfTheLastReport) {
  ui->Report(0.97f, 0, 0, "Applying code");
  ui->SetError("Code apply failed: Ketta");
  EXPECT_EQ(status->text(), "Code apply failed: Ketta");
  EXPECT_EQ(bar->value(), 0.97f);
  EXPECT_EQ(percent->text(), "97%");
}

TEST_F(ProgressView, VersionLine) {
  ui->SetVersions("v1.2.0 120(120-3)", "Checking");
  EXPECT_EQ(version->text(), "Current v1.2.0 120(120-3)   |   Latest Checking");
  ui->SetVersions("", "r4");
  EXPECT_EQ(version->text(), "Current    |   Latest r4");
}

TEST_F(ProgressView, UnsetOrDestroyedWidgetsAreSkipped) {
  ui->Bind(bar, nullptr, status, nullptr);
  ui->Report(0.25f, 0, 0, "Checking version");
  EXPECT_EQ(bar->value(), 0.25f);
  EXPECT_EQ(status->text(), "Checking version");
  EXPECT_EQ(percent->text(), "");
  ui->SetVersions("a", "b");
  EXPECT_EQ(version->text(), "");

  ui->Bind(bar, percent, status, version);
  Tovra::Object::Destroy(status->gameObject());
  Tovra::Object::Destroy(bar);
  ui->Report(0.5f, 0, 0, "gone");
  ui->SetError("gone");
  EXPECT_EQ(percent->text(), "50%");

  ui->Bind(nullptr, nullptr, nullptr, nullptr);
  ui->Report(1, 0, 0, "nothing to show");
  ui->SetError("nothing");
  ui->SetVersions("x", "y");
  EXPECT_EQ(percent->text(), "50%");
}

}  // namespace
