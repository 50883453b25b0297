/*
 * Writes small JSON files into a temporary folder, loads them into the static DeploymentConfig and
 * checks what it then answers. A missing file empties the values, while a file that is malformed
 * or cannot be read raises and leaves the earlier values in place. Since the values are shared by
 * the whole process, the fixture and one test use DeploymentConfigScope around their changes.
 */
#include "Tovra/DeploymentConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DeploymentConfigScope.h"
#include "EngineTestSupport.h"
#include "ExpectRaises.h"
#include "KettaProcess.h"

namespace {

using ketta::test::DeploymentConfigScope;
using Tovra::DeploymentConfig;

class DeploymentConfigTest : public EngineTest {
 protected:
  std::string Write(const std::string& text) {
    std::string path = (std::filesystem::path(dir_.Path()) / "deployment.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed to a reader.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  ketta::test::TempDir dir_;
  DeploymentConfigScope restore_;
};

TEST_F(DeploymentConfigTest, ReadsTextsByKey) {
  DeploymentConfig::Load(Write(R"({"service.key": "dummy-key", "host": "auth.example.test", "gone": null})"));
  EXPECT_EQ(DeploymentConfig::Get("service.key"), "dummy-key");
  EXPECT_EQ(DeploymentConfig::Get("host"), "auth.example.test");
  EXPECT_EQ(DeploymentConfig::Get("gone"), std::nullopt);
  EXPECT_EQ(DeploymentConfig::Get("Host"), std::nullopt);  // keys are exact
  // Three keys were in the file, but the one with a null value is not stored.
  EXPECT_EQ(DeploymentConfig::All().size(), 2u);
}

TEST_F(DeploymentConfigTest, MissingFileMeansNoValues) {
  DeploymentConfig::Install({{"a", "1"}});
  DeploymentConfig::Load(dir_.Path() + "/absent.json");
  EXPECT_TRUE(DeploymentConfig::All().empty());
  EXPECT_EQ(DeploymentConfig::Get("a"), std::nullopt);
}

TEST_F(DeploymentConfigTest, BadFilesKeepThePreviousValuesAndNeverQuoteThem) {
  struct Case {
    const char* text;
    const char* message;  // after the path
  };
  // The first text is 21 bytes long and its string is left open, so the fault is reported at byte
  // 22, just past the end. 4e800 is well-formed JSON but too large for a double.
  const Case cases[] = {
      {R"({"key": "secret-value)", " is not valid JSON (at byte 22)"},
      {R"(["secret-value"])", " is not a JSON object"},
      {R"({"key": 42})", " has a value for \"key\" that is not a text"},
      {R"({"key": "secret-value", "n": 4e800})", " is not valid JSON (a number out of range)"},
      {R"({"key": {"nested": "secret-value"}})", " has a value for \"key\" that is not a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Installed afresh for each row, so finding it again after the failed load shows that nothing
    // was replaced.
    DeploymentConfig::Install({{"kept", "yes"}});
    std::string path = Write(c.text);
    EXPECT_RAISES(DeploymentConfig::Load(path), Sys::FormatException, "Deployment configuration " + path + c.message);
    EXPECT_EQ(DeploymentConfig::Get("kept"), "yes");
  }
  EXPECT_TRUE(log_.empty());
}

TEST_F(DeploymentConfigTest, UnreadablePathIsAnIOError) {
  DeploymentConfig::Install({{"kept", "yes"}});
  // The path is the folder itself: it exists but cannot be read as a file, which is an error,
  // unlike an absent file.
  EXPECT_RAISES(DeploymentConfig::Load(dir_.Path()), Sys::IOException,
                "Could not read deployment configuration " + dir_.Path());
  EXPECT_EQ(DeploymentConfig::Get("kept"), "yes");
}

TEST_F(DeploymentConfigTest, ScopeRestoresTheValuesBefore) {
  DeploymentConfig::Install({{"a", "outer"}});
  {
    DeploymentConfigScope inner({{"a", "inner"}, {"b", "x"}});
    EXPECT_EQ(DeploymentConfig::Get("a"), "inner");
  }
  EXPECT_EQ(DeploymentConfig::Get("a"), "outer");
  EXPECT_EQ(DeploymentConfig::Get("b"), std::nullopt);
}

}  // namespace
