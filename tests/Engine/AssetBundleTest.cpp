/*
 * These tests write small files into a temporary folder of their own and check how packaged files
 * are listed and how asset bundles are opened and read. The fixture makes that folder the packaged
 * one and registers the asset types, which has to happen before a bundle's objects are read.
 * Listing works on an index built by Initialize, so files must be on disk before that call to be
 * found. A bundle is read in two stages: opening checks the header line, the JSON and the object
 * list, and the first load builds the objects and reports mistakes inside them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"
#include "ExpectRaises.h"
#include "Tovra/Application.h"
#include "Tovra/AssetBundle.h"
#include "Tovra/PackedFiles.h"

// Asset types in a named namespace: bundles name them "AssetFixture.Setting".
namespace AssetFixture {

struct Setting : Tovra::ScriptableObject {
  std::string label;
  int level = 0;
  // Pairs each member with its JSON key. A key may be left out of a bundle: object 3 in the
  // reference test gives no level and still loads.
  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(Setting, label), TOVRA_FIELD(Setting, level)}; }
};
// Adds no fields and inherits those of Setting. It is there so that a reference to, or a load of,
// the base type can meet a derived object.
struct LoudSetting : Setting {};
struct Holder : Tovra::ScriptableObject {
  std::vector<Tovra::Ref<Setting>> settings;
  Tovra::Ref<Setting> main;
  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(Holder, settings), TOVRA_FIELD(Holder, main)}; }
};

}  // namespace AssetFixture

namespace {

using namespace AssetFixture;
namespace fs = std::filesystem;
using Tovra::AssetBundle;
using Tovra::PackedFiles;

class AssetFilesTest : public EngineTest {
 protected:
  // The process id keeps test programs that run side by side out of each other's folder. Clearing
  // it first removes what an earlier run with the same id may have left after ending early.
  AssetFilesTest() {
    root_ = fs::temp_directory_path() / ("asset-files-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    Tovra::Application::Configure(root_.string(), (root_ / "data").string(), "1.0");
    Tovra::SerializedTypes::Register<Setting>();
    Tovra::SerializedTypes::Register<LoudSetting>();
    Tovra::SerializedTypes::Register<Holder>();
  }
  ~AssetFilesTest() override { fs::remove_all(root_); }

  std::string Write(const std::string& rel, const std::string& content) {
    fs::path file = root_ / rel;
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the content is in the file
    // before the path is returned. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }
  // The objects are the comma-separated items of the list, without its brackets. The header must
  // be the first line, with the JSON starting after it.
  std::string WriteBundle(const std::string& rel, const std::string& objects) {
    return Write(rel, "TOVRA-BUNDLE 1\n{\"objects\": [" + objects + "]}");
  }

  fs::path root_;
};

TEST_F(AssetFilesTest, ListsMatchingFilesDirectlyInTheFolderInUpperCaseOrdinalOrder) {
  // The last three names must drop out: one has text after the pattern's end, one lacks the
  // prefix, and one lies in a sub-folder.
  for (const char* name :
       {"sdkregistry_b.ab_1.bytes", "SdkRegistry_A.ab_2.bytes", "sdkregistry_a_x.ab_1.bytes",
        "sdkregistry_ab.ab_1.bytes", "sdkregistry_x.ab_1.bytes.bak", "other.bytes", "sub/sdkregistry_0.ab_1.bytes"})
    Write(std::string("HotUpdate/_bundles/") + name, "x");
  PackedFiles::Initialize();

  // '_' (0x5F) sorts after upper-case letters but before lower-case ones: folding to
  // upper case puts "A_X" after "AB", lower-case folding would put it first.
  EXPECT_EQ(PackedFiles::GetFiles("HotUpdate/_bundles", "sdkregistry_*.ab_*.bytes"),
            (std::vector<std::string>{
                "HotUpdate/_bundles/SdkRegistry_A.ab_2.bytes", "HotUpdate/_bundles/sdkregistry_ab.ab_1.bytes",
                "HotUpdate/_bundles/sdkregistry_a_x.ab_1.bytes", "HotUpdate/_bundles/sdkregistry_b.ab_1.bytes"}));
  EXPECT_TRUE(PackedFiles::GetFiles("HotUpdate/none", "*").empty());
}

TEST_F(AssetFilesTest, IndexIsRebuiltOnEachInitialize) {
  PackedFiles::Initialize();
  Write("HotUpdate/_bundles/late.bytes", "x");
  // The index is a snapshot: a file written after Initialize stays unseen until the next call.
  EXPECT_TRUE(PackedFiles::GetFiles("HotUpdate/_bundles", "*").empty());
  PackedFiles::Initialize();
  // A slash at the end of the folder makes no difference, and the pattern ignores case here too.
  EXPECT_EQ(PackedFiles::GetFiles("HotUpdate/_bundles/", "LATE.*").size(), 1u);
}

// The index is kept from one Initialize to the next only while nothing below the packaged
// folder changed: every change made before a call is in the index it leaves.
TEST_F(AssetFilesTest, EachInitializeSeesEveryChangeMadeBeforeIt) {
  using Paths = std::vector<std::string>;
  // Initializes before every query, so each expectation below covers the changes made since the
  // previous one.
  auto listed = [](const std::string& folder) {
    PackedFiles::Initialize();
    return PackedFiles::GetFiles(folder, "*");
  };
  Write("HotUpdate/a/b/one.bytes", "x");
  EXPECT_EQ(listed("HotUpdate/a/b"), Paths{"HotUpdate/a/b/one.bytes"});
  EXPECT_EQ(listed("HotUpdate/a/b"), Paths{"HotUpdate/a/b/one.bytes"});  // nothing changed
  Write("HotUpdate/a/b/c/deep.bytes", "x");                              // in a new sub-folder
  EXPECT_EQ(listed("HotUpdate/a/b/c"), Paths{"HotUpdate/a/b/c/deep.bytes"});
  fs::remove(root_ / "HotUpdate/a/b/one.bytes");
  EXPECT_TRUE(listed("HotUpdate/a/b").empty());
  // Renaming a folder high up leaves the folders below it untouched in themselves, yet every path
  // under it changes. The old paths must go and the new ones appear.
  fs::rename(root_ / "HotUpdate/a", root_ / "HotUpdate/z");
  EXPECT_TRUE(listed("HotUpdate/a/b/c").empty());
  EXPECT_EQ(listed("HotUpdate/z/b/c"), Paths{"HotUpdate/z/b/c/deep.bytes"});
  // The folder itself replaced by another of the same name.
  fs::remove_all(root_);
  Write("HotUpdate/z/b/c/other.bytes", "x");
  EXPECT_EQ(listed("HotUpdate/z/b/c"), Paths{"HotUpdate/z/b/c/other.bytes"});
  // The old folder lives on under another name while Write creates a new one at the old path.
  // Files of the old tree must not show up in the new index.
  fs::rename(root_, root_.string() + ".old");
  Write("HotUpdate/fresh.bytes", "x");
  EXPECT_EQ(listed("HotUpdate"), Paths{"HotUpdate/fresh.bytes"});
  // The fixture removes only root_, so the renamed folder has to be removed here.
  fs::remove_all(root_.string() + ".old");
}

TEST(PackedFilesWildcardTest, MatchesWholeNamesWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // A star stands for zero or more characters and a question mark for exactly one, so "a*" matches
  // "a" but "a?" does not. The long row of letters has no "c": a matcher that tries every way to
  // share the letters among the stars would take extremely long to say no. The last case needs
  // case folding beyond ASCII.
  for (const Case& c : std::vector<Case>{{"a.txt", "*.TXT", true},
                                         {"a.txt", "a.tx", false},
                                         {"a.txt.bak", "*.txt", false},
                                         {"ab", "a?", true},
                                         {"a", "a?", false},
                                         {"a", "a*", true},
                                         {"", "*", true},
                                         {"aXbXc", "a*b*c", true},
                                         {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*c", false},
                                         {"éCLAIR", "É*", true}})
    EXPECT_EQ(PackedFiles::MatchesWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(AssetFilesTest, BundleObjectsReadTheirFieldsAndReferences) {
  // Object 1 points to objects 3 and 2, which come later in the list, so references can only be
  // resolved by id once all the objects are known, not while reading from top to bottom.
  auto path = WriteBundle("b.bytes", R"(
    {"id": 1, "type": "AssetFixture.Holder", "name": "H", "fields": {"settings": [{"ref": 3}, {"ref": 99}, null, {"ref": 2}], "main": {"ref": 2}}},
    {"id": 2, "type": "AssetFixture.Setting", "fields": {"label": "plain", "level": 4}},
    {"id": 3, "type": "AssetFixture.LoudSetting", "fields": {"label": "loud"}},
    {"id": 4, "type": "Nobody.Knows", "fields": {}})");
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(bundle);
  auto holders = bundle->LoadAllAssets<Holder>();
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0]->name(), "H");
  const auto& refs = holders[0]->settings;
  // References that lead nowhere keep their places as empty entries, so the indexes still match
  // those in the file.
  ASSERT_EQ(refs.size(), 4u);
  EXPECT_EQ(refs[0]->label, "loud");
  EXPECT_FALSE(refs[1]);  // no such object
  EXPECT_FALSE(refs[2]);
  EXPECT_EQ(refs[3]->level, 4);
  // Two references to id 2 lead to one and the same object, not to two copies.
  EXPECT_EQ(holders[0]->main.get(), refs[3].get());

  // Derived types count; the unknown object is missing, with a warning.
  EXPECT_EQ(bundle->LoadAllAssets<Setting>().size(), 2u);
  EXPECT_EQ(bundle->LoadAllAssets<LoudSetting>().size(), 1u);
  // The number in brackets is the position counted from zero, so the object with id 4 is
  // objects[3]. Three loads have run by now, but the warning is logged once.
  EXPECT_EQ(log_, (std::vector<std::string>{"W Asset bundle '" + path +
                                            "': objects[3] has the unknown type 'Nobody.Knows' and is missing."}));

  // A destroyed asset is absent to every reference and to later loads.
  Tovra::Object::Destroy(refs[0].get());
  // The entry stays in the list but tests as empty, so code that holds references has to check
  // them before use.
  EXPECT_FALSE(holders[0]->settings[0]);
  EXPECT_EQ(bundle->LoadAllAssets<Setting>().size(), 1u);

  // Opening the same file again reads a copy of its own.
  auto again = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(again);
  EXPECT_NE(again->LoadAllAssets<Holder>()[0].get(), holders[0].get());
  // The "loud" object destroyed in the first bundle is still present in the second, as the two
  // share no objects.
  EXPECT_TRUE(again->LoadAllAssets<Holder>()[0]->settings[0]);
}

TEST_F(AssetFilesTest, FilesThatAreNoBundleDoNotOpen) {
  struct Case {
    const char* content;
    const char* why;
  };
  // The cases follow the stages of opening: first the header line, then the parse, then the object
  // list. A root that is an array gives the same message as an "objects" value of the wrong kind.
  for (const Case& c : std::vector<Case>{{"", "not an asset bundle"},
                                         {"TOVRA-BUNDLE 2\n{}", "not an asset bundle"},
                                         {"TOVRA-BUNDLE 1\n{\"objects\": [", "malformed content"},
                                         {"TOVRA-BUNDLE 1\n{\"objects\": 3}", "no object list"},
                                         {"TOVRA-BUNDLE 1\n[]", "no object list"}}) {
    // The log gathers lines over the whole test, so it is emptied to let the count below speak for
    // this case alone.
    log_.clear();
    auto path = Write("bad.bytes", c.content);
    EXPECT_FALSE(AssetBundle::LoadFromFile(path)) << c.content;
    ASSERT_EQ(log_.size(), 1u);
    // A search from the end limited to position 0 is a test for a prefix. Any further detail after
    // the reason is left open.
    EXPECT_EQ(log_[0].rfind("E Unable to open asset bundle '" + path + "': " + c.why, 0), 0u) << log_[0];
  }
  // Without a depth limit, a parser that calls itself for each level could use up the stack on
  // input like this.
  std::string deep = "TOVRA-BUNDLE 1\n{\"objects\": [" + std::string(5000, '[') + std::string(5000, ']') + "]}";
  EXPECT_FALSE(AssetBundle::LoadFromFile(Write("deep.bytes", deep)));
  // A missing file gives an empty result like a bad one, not an exception.
  EXPECT_FALSE(AssetBundle::LoadFromFile((root_ / "absent.bytes").string()));
}

// Values lie at most 64 levels below the root: an array there may be opened but must stay
// empty. The parse opens one level more, so the edge is found after it.
TEST_F(AssetFilesTest, ContentNestedToTheLimitOpens) {
  struct Case {
    int arrays;  // nested arrays under "x", whose value lies one level below the root
    const char* inner;
    bool opens;
  };
  // With 63 arrays the innermost lies at level 63 and the 1 inside it at level 64, which is
  // allowed. With 64 arrays the innermost is itself at level 64, so it opens when empty, but
  // anything inside it would be at level 65.
  for (const Case& c :
       std::vector<Case>{{63, "1", true}, {64, "", true}, {64, "1", false}, {64, "[]", false}, {65, "", false}}) {
    log_.clear();
    std::string text = "TOVRA-BUNDLE 1\n{\"objects\": [], \"x\": " + std::string(c.arrays, '[') + c.inner +
                       std::string(c.arrays, ']') + "}";
    auto bundle = AssetBundle::LoadFromFile(Write("edge.bytes", text));
    EXPECT_EQ(bundle != nullptr, c.opens) << c.arrays << " " << c.inner;
    if (!c.opens) {
      ASSERT_EQ(log_.size(), 1u);
      EXPECT_NE(log_[0].find("content nested deeper than 64 levels"), std::string::npos) << log_[0];
    }
  }
}

// The bundle itself opens in each of these cases, since opening does not look inside the objects.
// The exception comes from the first load.
TEST_F(AssetFilesTest, MalformedObjectsRaiseNamingThePlace) {
  struct Case {
    std::string objects;
    std::string message;
  };
  // Until an object's id is known, messages name it by position, as in objects[0]. Mistakes in its
  // fields are named by id, as in objects[id 7], followed by the path to the field.
  for (const Case& c : std::vector<Case>{
           {R"(3)", "JSON value at 'objects[0]' is number; expected an object."},
           {R"({"type": "AssetFixture.Setting"})", "'objects[0].id' is not an integer."},
           {R"({"id": 1})", "'objects[0].type' is not a text."},
           {R"({"id": 1, "type": "AssetFixture.Setting"}, {"id": 1, "type": "AssetFixture.Setting"})",
            "'objects[1].id' repeats an earlier id."},
           {R"({"id": 7, "type": "AssetFixture.Setting", "fields": {"level": "high"}})",
            "JSON value at 'objects[id 7].fields.level' is string; expected an integer."},
           {R"({"id": 7, "type": "AssetFixture.Holder", "fields": {"main": 2}})",
            "JSON value at 'objects[id 7].fields.main' is number; expected a reference {\"ref\": id}."},
       }) {
    auto bundle = AssetBundle::LoadFromFile(WriteBundle("m.bytes", c.objects));
    ASSERT_TRUE(bundle) << c.objects;
    // The load asks for Setting, yet the mistake in the Holder case raises too: the first load
    // reads the objects whatever type is wanted.
    EXPECT_RAISES(bundle->LoadAllAssets<Setting>(), Sys::ArgumentException, c.message);
    // The exception comes once. Later loads return nothing, so no half-read object gets out.
    EXPECT_TRUE(bundle->LoadAllAssets<Setting>().empty());
  }
}

}  // namespace
