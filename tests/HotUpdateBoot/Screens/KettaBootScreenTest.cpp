// ketta-boot with the boot screen: the demo scene description, screenshots, the terminal
// status line and the report, run as a person would run the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CaseName.h"
#include "DeepJson.h"
#include "KettaProcess.h"
#include "SplashManifest.h"
#include "Tovra/ImageConversion.h"

namespace fs = std::filesystem;
using ketta::test::RunProcess;
using ketta::test::TempDir;

namespace {

const fs::path kDemoPackage = fs::path(KETTA_BUILD_DIR) / "demo" / "package";
const fs::path kScene = fs::path(KETTA_SOURCE_DIR) / "Demo" / "scene" / "boot-scene.json";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::shared_ptr<Tovra::Texture2D> LoadPng(const fs::path& path) {
  const std::string bytes = ReadText(path);
  auto tex = Tovra::Texture2D::Create(2, 2);
  EXPECT_TRUE(Tovra::ImageConversion::LoadImage(*tex, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) << path;
  return tex;
}

class KettaBootScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(kDemoPackage, Package(), fs::copy_options::recursive);
    fs::create_directories(Data());
  }
  fs::path Package() const { return fs::path(dir_.Path()) / "package"; }
  fs::path Data() const { return fs::path(dir_.Path()) / "data"; }
  fs::path File(const std::string& name) const { return fs::path(dir_.Path()) / name; }

  ketta::test::ProcessResult Boot(std::vector<std::string> extra, const std::string& dataName = "data") {
    fs::create_directories(File(dataName));
    std::vector<std::string> args = {"--package", Package().string(), "--data", File(dataName).string(), "--unpaced"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProcess(ketta::test::BinPath("ketta-boot"), args);
  }
  nlohmann::json Report(const std::string& name) const { return nlohmann::json::parse(ReadText(File(name))); }

  TempDir dir_;
};

TEST_F(KettaBootScreen, BootsTheSameWithAndWithoutTheScreen) {
  auto plain = Boot({"--report", File("plain.json").string()}, "data-plain");
  auto shown = Boot({"--scene", kScene.string(), "--report", File("shown.json").string()}, "data-shown");
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out, plain.out);
  EXPECT_NE(plain.out.find("I [HotUpdateBoot] LoginScene 핸드오프 완료\n"), std::string::npos);
  EXPECT_EQ(shown.err, "");  // not a terminal: no status line

  const auto without = Report("plain.json");
  const auto with = Report("shown.json");
  EXPECT_EQ(with["end"], without["end"]);
  EXPECT_EQ(with["state"], without["state"]);
  EXPECT_TRUE(without["progress"].is_null());
  EXPECT_TRUE(without["splash"].is_null());
  EXPECT_EQ(with["splash"], nlohmann::json({{"Done", true}}));
  EXPECT_EQ(with["progress"], nlohmann::json({{"fillBar", 1.0},
                                              {"percentText", "100%"},
                                              {"statusText", "Preparing login"},
                                              {"versionText", "Current v1.0.0 120(120-1)   |   Latest Checking"}}));
  EXPECT_EQ(with["status"], "Preparing login");
  // The host runs on until the splash has played: three slides take well over a second.
  EXPECT_GT(with["frames"].get<int>(), without["frames"].get<int>() + 100);
}

TEST_F(KettaBootScreen, ScreenshotShowsBackdropSlideAndBar) {
  // One long slide of the wide logo, so the frame lands in its hold whatever the reads take.
  WriteText(Package() / "HotUpdate" / "splash" / "splash.json",
            R"({"baseColor":"#0B1A2A","slides":[{"file":"logo_wide.png","bg":"#FFFFFF","hold":10}]})");
  auto run = Boot({"--scene", kScene.string(), "--screenshot", "200:" + File("mid.png").string(), "--screenshot",
                   "1500:" + File("after.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  auto mid = LoadPng(File("mid.png"));
  ASSERT_EQ(mid->width(), 960);
  ASSERT_EQ(mid->height(), 540);
  // (x, y) from the top-left corner, as a person reads the picture.
  auto at = [&](const std::shared_ptr<Tovra::Texture2D>& t, int x, int y) { return t->GetPixel32(x, 539 - y); };
  const Tovra::Color32 backdrop(0x0B, 0x1A, 0x2A, 255), gold(0xFF, 0xD2, 0x3F, 255), fill(0x3F, 0xA9, 0xF5, 255);
  EXPECT_EQ(at(mid, 5, 5), backdrop);
  EXPECT_EQ(at(mid, 480, 220), gold);      // the picture's centre, at the slide's centre
  EXPECT_EQ(at(mid, 170, 220), backdrop);  // the picture overflows its slide but is clipped
  EXPECT_NE(at(mid, 185, 220), backdrop);  // just inside the slide: the picture
  EXPECT_EQ(at(mid, 45, 491), fill);       // the bar, full by now
  EXPECT_EQ(at(mid, 915, 491), fill);
  EXPECT_EQ(at(mid, 30, 491), backdrop);

  // After the splash: backdrop and slide gone, the clear colour shows; the bar stays.
  auto after = LoadPng(File("after.png"));
  EXPECT_EQ(at(after, 5, 5), Tovra::Color32(0, 0, 0, 255));
  EXPECT_EQ(at(after, 480, 220), Tovra::Color32(0, 0, 0, 255));
  EXPECT_EQ(at(after, 45, 491), fill);
}

TEST_F(KettaBootScreen, ScreenshotOfALaterFrameKeepsTheHostRunning) {
  auto run = Boot({"--screenshot", "700:" + File("late.png").string(), "--report", File("r.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Report("r.json")["frames"], 700);
  auto late = LoadPng(File("late.png"));  // no scene: an empty screen
  EXPECT_EQ(late->width(), 960);
  EXPECT_EQ(late->GetPixel32(100, 100), Tovra::Color32(0, 0, 0, 255));
}

TEST_F(KettaBootScreen, DemoSplashShipsWideTallAndTransparentPictures) {
  const fs::path splash = Package() / "HotUpdate" / "splash";
  auto manifest = SplashManifest::FromJson(ReadText(splash / "splash.json"));
  ASSERT_NE(manifest, nullptr);
  ASSERT_GE(manifest->slides.size(), 2u);
  bool wide = false, tall = false, transparent = false;
  for (const auto& slide : manifest->slides) {
    auto tex = LoadPng(splash / slide.file);
    wide = wide || tex->width() > tex->height();
    tall = tall || tex->height() > tex->width();
    for (const auto& p : tex->GetPixels32()) transparent = transparent || p.a < 255;
  }
  EXPECT_TRUE(wide);
  EXPECT_TRUE(tall);
  EXPECT_TRUE(transparent);
}

TEST_F(KettaBootScreen, StatusLineOnATerminal) {
  if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "no /usr/bin/script to lend a terminal";
  const std::string command = ketta::test::BinPath("ketta-boot") + " --package " + Package().string() + " --data " +
                              Data().string() + " --unpaced --scene " + kScene.string();
  // script lends the program a terminal and records what it shows.
  auto run = RunProcess("/usr/bin/script", {"-qec", command, File("typescript").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string screen = ReadText(File("typescript"));
  EXPECT_NE(screen.find("\r\033[K[--------------------]   0% | Checking version"), std::string::npos);
  EXPECT_NE(screen.find("[####################] 100% | Preparing login | splash: "), std::string::npos);
  EXPECT_NE(screen.find(" | splash: logo_wide.png "), std::string::npos);
  EXPECT_NE(screen.find("splash: done"), std::string::npos);
  // Log lines still stand on lines of their own.
  EXPECT_NE(screen.find("\r\033[KI [HotUpdateBoot] LoginScene 핸드오프 완료"), std::string::npos);
}

// The nesting limit that ketta-boot's scene description documents.
constexpr int kMaxSceneDepth = 64;

// A scene whose objects nest `levels` deep, the root included.
std::string NestedScene(int levels) {
  std::string json = R"({"root":)";
  for (int i = 0; i < levels; ++i) json += R"({"name":"n)" + std::to_string(i) + R"(","children":[)";
  for (int i = 0; i < levels; ++i) json += "]}";
  return json + "}";
}

TEST_F(KettaBootScreen, SceneNestedToTheLimitBoots) {
  WriteText(File("scene.json"), NestedScene(kMaxSceneDepth));
  auto run = Boot({"--scene", File("scene.json").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

struct BadScene {
  const char* what;
  std::string json;
  std::string message;
};

void PrintTo(const BadScene& c, std::ostream* os) { *os << c.what; }

class KettaBootBadScene : public KettaBootScreen, public ::testing::WithParamInterface<BadScene> {};

TEST_P(KettaBootBadScene, IsABadArgument) {
  WriteText(File("scene.json"), GetParam().json);
  auto run = Boot({"--scene", File("scene.json").string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("ketta-boot: scene '" + File("scene.json").string() + "': " + GetParam().message),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, KettaBootBadScene,
    ::testing::Values(
        BadScene{"malformed", "{", "JSON parse error"}, BadScene{"no_root", "{}", "has no root object"},
        BadScene{"size", R"({"width":0,"root":{"name":"C"}})", "size 0x540 is outside 1..4096"},
        BadScene{"unnamed", R"({"root":{"name":"C","children":[{}]}})", "an object has no name"},
        BadScene{"twice", R"({"root":{"name":"C","children":[{"name":"C"}]}})", "two objects are named 'C'"},
        BadScene{"pair", R"({"root":{"name":"C","pivot":[1]}})", "C.pivot wants two numbers"},
        BadScene{"colour", R"({"root":{"name":"C","image":{"color":"#12"}}})", "C: colour '#12' does not parse"},
        BadScene{"alignment", R"({"root":{"name":"C","text":{"alignment":"justify"}}})",
                 "C: alignment 'justify' is none of left, center, right"},
        BadScene{"missing", R"({"root":{"name":"C","progress":{"fillBar":"Bar"}}})",
                 "C refers to 'Bar', which is not in the scene"},
        BadScene{"widget", R"({"root":{"name":"C","splash":{"slideGroup":"C"}}})",
                 "C refers to 'C', which lacks the widget it needs"},
        BadScene{"deep", NestedScene(kMaxSceneDepth + 1), "objects nest deeper than 64 levels"},
        BadScene{"thousands_deep", NestedScene(5000), "JSON document is nested deeper than 256 levels."},
        BadScene{"nested_then_a_member", ketta::test::deep_json::Nested(100000),
                 "JSON document is nested deeper than 256 levels."},
        BadScene{"long_chain", ketta::test::deep_json::Chain(30000),
                 "JSON document is nested deeper than 256 levels."}),
    ketta::test::CaseName());

TEST_F(KettaBootScreen, BadScreenOptionsAreBadArguments) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--screenshot", "x:" + File("a.png").string()},
                                             {"--screenshot", "0:" + File("a.png").string()},
                                             {"--screenshot", "5:"},
                                             {"--screenshot", "5"},
                                             {"--scene", File("absent.json").string()},
                                             {"--scene", kScene.string(), "--scene", kScene.string()}}) {
    auto run = Boot(args);
    EXPECT_EQ(run.exitCode, 2) << args[1];
    EXPECT_EQ(run.err.rfind("ketta-boot: ", 0), 0u) << run.err;
  }
}

}  // namespace
