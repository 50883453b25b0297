// The splash player: slides, fades, cover sizes and every way a file can be wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "CaseName.h"
#include "SplashManifest.h"
#include "SplashTestScene.h"

using splash_test::Png;
using splash_test::SplashScene;
using splash_test::Text;
using Tovra::Color;
using Tovra::Vector2;

namespace {

const Color kBlack(0, 0, 0, 1);

TEST_F(SplashScene, PlaysASlideThenFadesTheBackdropAndHides) {
  Manifest(R"({"baseColor":"#204060","slides":[{"file":"a.png","bg":"#FF0000","hold":0.5}]})");
  files["HotUpdate/splash/a.png"] = Png(8, 4);
  PlayToEnd();
  ASSERT_TRUE(splash->Done());
  EXPECT_EQ(reads, (std::vector<std::string>{"HotUpdate/splash/splash.json", "HotUpdate/splash/a.png"}));
  EXPECT_TRUE(logs.empty());

  // Fade in: rising strictly to exactly 1, never past it.
  auto firstShown = std::find_if(frames.begin(), frames.end(), [](auto& f) { return f.groupAlpha > 0; });
  ASSERT_NE(firstShown, frames.end());
  EXPECT_EQ(firstShown->groupAlpha, kDelta / 0.4f);
  auto full = std::find_if(firstShown, frames.end(), [](auto& f) { return f.groupAlpha == 1.0f; });
  ASSERT_NE(full, frames.end());
  for (auto f = firstShown; f + 1 <= full; ++f) EXPECT_LT(f->groupAlpha, (f + 1)->groupAlpha);
  // Held about half a second, then faded out to exactly 0.
  const int held = FramesAtFullAlpha();
  EXPECT_GE(held, 30);
  EXPECT_LE(held, 33);
  auto hidden = std::find_if(full, frames.end(), [](auto& f) { return f.groupAlpha == 0.0f; });
  ASSERT_NE(hidden, frames.end());
  EXPECT_EQ(hidden->pictureWidth, 8);  // the picture goes only after the fade
  for (const auto& f : frames) EXPECT_LE(f.groupAlpha, 1.0f);

  // While the slide shows: its background colour and the backdrop's colour; not done yet.
  EXPECT_EQ(full->bgColor, Color(1, 0, 0, 1));
  EXPECT_EQ(full->baseColor, Color(Tovra::Color32(0x20, 0x40, 0x60, 255)));
  EXPECT_FALSE(full->done);
  EXPECT_TRUE(full->baseEnabled);

  // The end: picture cleared, backdrop faded to alpha 0 and disabled, object hidden.
  EXPECT_EQ(logo->sprite(), nullptr);
  const auto& last = frames.back();
  EXPECT_TRUE(last.done);
  EXPECT_FALSE(last.baseEnabled);
  EXPECT_EQ(last.baseColor.a, 0.0f);
  EXPECT_EQ(last.baseColor.r, Color(Tovra::Color32(0x20, 0, 0, 0)).r);
  EXPECT_FALSE(splashObject->activeSelf());
  EXPECT_FALSE(frames[frames.size() - 2].done);
}

TEST_F(SplashScene, TextureAndSpriteLiveOnlyWhileTheirSlideShows) {
  Manifest(R"({"slides":[{"file":"a.png","hold":0}]})");
  files["HotUpdate/splash/a.png"] = Png(4, 2);
  Start();
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
  Tovra::Ref<Tovra::Sprite> sprite;
  Tovra::Ref<Tovra::Texture2D> texture;
  for (int i = 0; i < 200 && !splash->Done(); ++i) {
    loop.RunFrame();
    if (!sprite && logo->sprite()) {
      sprite = logo->sprite();
      texture = logo->sprite()->texture();
      EXPECT_EQ(sprite->rect(), Tovra::Rect(0, 0, 4, 2));
      EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
      EXPECT_EQ(texture->name(), "a.png");
      EXPECT_FALSE(logo->preserveAspect());
    }
  }
  ASSERT_TRUE(splash->Done());
  EXPECT_FALSE(sprite);
  EXPECT_FALSE(texture);
}

TEST_F(SplashScene, NegativeHoldIsHeldForNothing) {
  Manifest(R"({"slides":[{"file":"a.png","hold":-2}]})");
  files["HotUpdate/splash/a.png"] = Png(2, 2);
  PlayToEnd();
  const auto negative = frames.size();
  const int negativeHeld = FramesAtFullAlpha();

  TearDown();
  SetUp();
  frames.clear();
  Manifest(R"({"slides":[{"file":"a.png","hold":0}]})");
  files["HotUpdate/splash/a.png"] = Png(2, 2);
  PlayToEnd();
  EXPECT_EQ(negative, frames.size());
  EXPECT_EQ(negativeHeld, FramesAtFullAlpha());
  EXPECT_LE(negativeHeld, 2);
}

struct CoverCase {
  int texW, texH;
  Vector2 parent;
  Vector2 expected;
};

// "picture_2x1_in_3x4": the case's name in test lists.
std::string CaseName(const CoverCase& c) {
  auto side = [](float v) {
    std::ostringstream out;
    out << v;
    std::string text = out.str();
    return text[0] == '-' ? "minus" + text.substr(1) : text;
  };
  return "picture_" + std::to_string(c.texW) + "x" + std::to_string(c.texH) + "_in_" + side(c.parent.x) + "x" +
         side(c.parent.y);
}
void PrintTo(const CoverCase& c, std::ostream* os) { *os << CaseName(c); }

class CoverSize : public SplashScene, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverSize, PictureCoversItsParent) {
  const auto& c = GetParam();
  frame->set_anchorMin({0.5f, 0.5f});
  frame->set_anchorMax({0.5f, 0.5f});
  frame->set_sizeDelta(c.parent);
  auto* rt = logo->rectTransform();
  rt->set_anchorMin({0, 0.2f});
  rt->set_anchorMax({1, 0.9f});
  rt->set_pivot({0, 1});
  rt->set_anchoredPosition({7, -3});
  rt->set_sizeDelta({11, 13});
  Manifest(R"({"slides":[{"file":"p.png"}]})");
  files["HotUpdate/splash/p.png"] = Png(c.texW, c.texH);
  Start();
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
  while (!logo->sprite()) loop.RunFrame();
  EXPECT_EQ(rt->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rt->anchorMax(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rt->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(rt->sizeDelta(), c.expected);
  EXPECT_EQ(rt->rect().size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CoverSize,
                         ::testing::Values(CoverCase{2, 1, {3, 4}, {8, 4}},    // wide: height fills, sides overflow
                                           CoverCase{40, 20, {3, 4}, {8, 4}},  // only the ratio counts
                                           CoverCase{1, 4, {3, 4}, {3, 12}},   // taller than the parent: width fills
                                           CoverCase{3, 4, {3, 4}, {3, 4}},    // same ratio: exact fit
                                           CoverCase{6, 4, {300, 400}, {600, 400}},
                                           CoverCase{1, 1, {0, 4}, {11, 13}},    // parent without width: size kept
                                           CoverCase{1, 1, {5, -1}, {11, 13}}),  // nor a negative height
                         ketta::test::CaseName());

TEST_F(SplashScene, PictureWithoutParentRectangleCoversItsOwn) {
  logo->gameObject()->SetParent(nullptr);
  splash->Bind(base, group, bg, logo);
  auto* rt = logo->rectTransform();
  rt->set_sizeDelta({3, 4});
  Manifest(R"({"slides":[{"file":"p.png"}]})");
  files["HotUpdate/splash/p.png"] = Png(2, 1);
  Start();
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
  while (!logo->sprite()) loop.RunFrame();
  // Anchors moved to the centre first, so its own rectangle is its size delta.
  EXPECT_EQ(rt->sizeDelta(), Vector2(8, 4));
}

TEST_F(SplashScene, MissingPictureIsLoggedAndItsSlideSkipped) {
  Manifest(R"({"slides":[{"file":"gone.png","bg":"#00FF00"},{"file":"b.png","bg":"#0000FF"}]})");
  files["HotUpdate/splash/b.png"] = Png(6, 3);
  PlayToEnd();
  EXPECT_EQ(logs, (std::vector<std::string>{"W [Splash] png 없음: gone.png"}));
  std::vector<int> widths;
  for (const auto& f : frames)
    if (f.pictureWidth && (widths.empty() || widths.back() != f.pictureWidth)) widths.push_back(f.pictureWidth);
  EXPECT_EQ(widths, std::vector<int>{6});
  for (const auto& f : frames) {
    if (f.pictureWidth) {
      EXPECT_EQ(f.bgColor, Color(0, 0, 1, 1));
    }
  }
}

TEST_F(SplashScene, UndecodablePictureIsSkippedSilentlyAndTakesNoTime) {
  Manifest(R"({"slides":[{"file":"b.png","hold":0.1}]})");
  files["HotUpdate/splash/b.png"] = Png(6, 3);
  PlayToEnd();
  const auto plain = frames.size();

  TearDown();
  SetUp();
  frames.clear();
  Manifest(R"({"slides":[{"file":"bad.png","hold":5},{"file":"b.png","hold":0.1},{"file":"empty.png","hold":5}]})");
  files["HotUpdate/splash/bad.png"] = Text("not a picture");
  files["HotUpdate/splash/empty.png"] = {};
  files["HotUpdate/splash/b.png"] = Png(6, 3);
  PlayToEnd();
  EXPECT_TRUE(logs.empty());
  EXPECT_TRUE(splash->Done());
  EXPECT_EQ(frames.size(), plain + 2);  // one frame for each extra read, none for the skipped slides
}

TEST_F(SplashScene, ColoursThatDoNotParseAreOpaqueBlack) {
  Manifest(R"({"baseColor":"nope","slides":[{"file":"a.png","bg":"#12345"},{"file":"b.png"}]})");
  files["HotUpdate/splash/a.png"] = Png(2, 2);
  files["HotUpdate/splash/b.png"] = Png(3, 3);
  bg->set_color(Color(1, 1, 1, 1));
  base->set_color(Color(1, 1, 1, 1));
  PlayToEnd();
  int shown = 0;
  for (const auto& f : frames)
    if (f.pictureWidth) {
      ++shown;
      EXPECT_EQ(f.bgColor, kBlack);
      EXPECT_EQ(f.baseColor, kBlack);
    }
  EXPECT_GT(shown, 0);
}

TEST_F(SplashScene, HalfTransparentBackdropFadesOutFromFullOpacity) {
  Manifest(R"({"baseColor":"#FFFFFF80","slides":[{"file":"a.png"}]})");
  files["HotUpdate/splash/a.png"] = Png(2, 2);
  PlayToEnd();
  auto lastShown = std::find_if(frames.rbegin(), frames.rend(), [](auto& f) { return f.pictureWidth != 0; });
  ASSERT_NE(lastShown, frames.rend());
  EXPECT_EQ(lastShown->baseColor.a, 128.0f / 255);
  // The frame after the slide ends begins the backdrop's fade at 1 - delta / 0.4.
  auto fadeStart = lastShown.base();
  ASSERT_NE(fadeStart, frames.end());
  while (fadeStart != frames.end() && fadeStart->baseColor.a == 128.0f / 255) ++fadeStart;
  ASSERT_NE(fadeStart, frames.end());
  EXPECT_EQ(fadeStart->baseColor.a, 1 - kDelta / 0.4f);
  EXPECT_EQ(fadeStart->baseColor.r, 1.0f);
  EXPECT_EQ(frames.back().baseColor.a, 0.0f);
}

struct NoContentCase {
  const char* what;
  std::optional<std::string> manifest;
};

void PrintTo(const NoContentCase& c, std::ostream* os) { *os << c.what; }

class NoContent : public SplashScene, public ::testing::WithParamInterface<NoContentCase> {};

TEST_P(NoContent, DisablesTheBackdropAndIsDoneAtOnce) {
  if (GetParam().manifest) Manifest(*GetParam().manifest);
  group->set_alpha(0.7f);
  Start();
  EXPECT_FALSE(splash->Done());
  EXPECT_EQ(group->alpha(), 0);
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
  loop.RunFrame();
  EXPECT_TRUE(splash->Done());
  EXPECT_FALSE(base->enabled());
  EXPECT_TRUE(splashObject->activeSelf());
  EXPECT_TRUE(logs.empty());
  EXPECT_EQ(reads.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, NoContent,
                         ::testing::Values(NoContentCase{"missing", std::nullopt}, NoContentCase{"empty text", ""},
                                           NoContentCase{"empty slides", R"({"baseColor":"#FFFFFF","slides":[]})"},
                                           NoContentCase{"no slides key", R"({"baseColor":"#FFFFFF"})"},
                                           NoContentCase{"null", "null"}, NoContentCase{"malformed", "{\"slides\":["},
                                           NoContentCase{"wrong kind", R"({"slides":{"file":"a.png"}})"},
                                           NoContentCase{"array", R"([{"file":"a.png"}])"}),
                         ketta::test::CaseName());

TEST_F(SplashScene, UnsetWidgetsAreSkipped) {
  splash->Bind(nullptr, nullptr, nullptr, nullptr);
  Manifest(R"({"baseColor":"#FF0000","slides":[{"file":"a.png"}]})");
  files["HotUpdate/splash/a.png"] = Png(2, 2);
  PlayToEnd();
  EXPECT_TRUE(splash->Done());
  EXPECT_FALSE(splashObject->activeSelf());
  EXPECT_EQ(logo->sprite(), nullptr);
  EXPECT_TRUE(base->enabled());
  EXPECT_EQ(base->color(), Color::white());
}

TEST_F(SplashScene, RunsOnWhenTheSplashIsDestroyedMidway) {
  Manifest(R"({"slides":[{"file":"a.png","hold":0.2}]})");
  files["HotUpdate/splash/a.png"] = Png(2, 2);
  std::shared_ptr<Tovra::Object> keep = splash->shared_from_this();
  Start();
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
  for (int i = 0; i < 10; ++i) loop.RunFrame();
  EXPECT_FALSE(splash->Done());
  Tovra::Object::Destroy(splashObject);  // widgets, component and object, as a scene load would
  for (int i = 0; i < 200 && !splash->Done(); ++i) loop.RunFrame();
  EXPECT_TRUE(splash->Done());
  EXPECT_TRUE(logs.empty());
}

TEST_F(SplashScene, BackdropDestroyedDuringItsFadeEndsTheSplashQuietly) {
  Manifest(R"({"slides":[{"file":"a.png"}]})");
  files["HotUpdate/splash/a.png"] = Png(2, 2);
  Tovra::Ref<Tovra::UI::Image> backdrop = base;
  Start();
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
  bool destroyed = false;
  for (int i = 0; i < 200 && !splash->Done(); ++i) {
    loop.RunFrame();
    if (!destroyed && backdrop && backdrop->color().a < 1 && backdrop->color().a > 0) {
      Tovra::Object::Destroy(backdrop.get());
      destroyed = true;
    }
  }
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(splash->Done());
  EXPECT_FALSE(splashObject->activeSelf());
  EXPECT_TRUE(logs.empty());
}

TEST_F(SplashScene, EmptyReaderIsAnArgumentError) {
  host->StartCoroutine(splash->Play(nullptr));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].rfind("E System.ArgumentNullException: Value cannot be null. (Parameter 'readSA')", 0), 0u)
      << logs[0];
  EXPECT_FALSE(splash->Done());
}

TEST(SplashManifestRecord, MapsByFieldNameAndWritesCompactJson) {
  auto m = SplashManifest::FromJson(
      std::string(R"({"baseColor":"#FFF","extra":1,"slides":[{"file":"a.png","bg":"red","hold":1.5},{}]})"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->baseColor, "#FFF");
  ASSERT_EQ(m->slides.size(), 2u);
  EXPECT_EQ(m->slides[0].file, "a.png");
  EXPECT_EQ(m->slides[0].bg, "red");
  EXPECT_EQ(m->slides[0].hold, 1.5f);
  EXPECT_EQ(m->slides[1].file, "");
  EXPECT_EQ(m->slides[1].hold, 0);
  EXPECT_EQ(m->ToJson(),
            R"({"baseColor":"#FFF","slides":[{"file":"a.png","bg":"red","hold":1.5},{"file":"","bg":"","hold":0.0}]})");
  EXPECT_EQ(SplashManifest::FromJson(std::nullopt), nullptr);
  EXPECT_EQ(SplashManifest::FromJson(std::string()), nullptr);
  EXPECT_EQ(SplashManifest::FromJson(std::string(R"({"slides":[{"hold":"long"}]})")), nullptr);
}

}  // namespace
