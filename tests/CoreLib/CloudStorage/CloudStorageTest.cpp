#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CloudStorage/AliCloudRegion.h"
#include "CloudStorage/AwsRegion.h"
#include "CloudStorage/GoogleStorageRegion.h"
#include "DeploymentConfigScope.h"
#include "Sys/Reflection.h"

namespace {

using ketta::test::DeploymentConfigScope;
using namespace BraskCoreLib::CloudStorage;
using Text = std::optional<std::string>;

struct UrlCase {
  const char* what;
  Text base;  // the CDN or URL-map base
  const char* key;
  const char* url;
};

std::shared_ptr<AwsRegion> Aws(Text base) {
  auto s3 = std::make_shared<AwsRegion>();
  s3->bucketName("b");
  s3->region = "ap-northeast-2";
  s3->cloudFrontBaseUrl = base;
  return s3;
}

std::shared_ptr<AliCloudRegion> Ali(Text base) {
  auto oss = std::make_shared<AliCloudRegion>();
  oss->bucketName("b");
  oss->EndPoint = "oss-cn-hangzhou.aliyuncs.com";
  oss->cloudFrontBaseUrl = base;
  return oss;
}

std::shared_ptr<GoogleStorageRegion> Gs(Text base) {
  auto gs = std::make_shared<GoogleStorageRegion>();
  gs->bucketName("b");
  gs->urlMapBaseUrl = base;
  return gs;
}

TEST(CloudStorage, AwsAddresses) {
  const UrlCase cases[] = {
      {"no CDN base", std::nullopt, "k", "https://b.s3.ap-northeast-2.amazonaws.com/k"},
      {"CDN base", "https://cdn.example.test", "k", "https://cdn.example.test/k"},
      {"empty CDN base counts as present", "", "k", "/k"},
      {"key with a leading slash", "https://cdn.example.test", "/k", "https://cdn.example.test//k"},
      {"leading slash, provider form", std::nullopt, "/a b/c", "https://b.s3.ap-northeast-2.amazonaws.com//a b/c"},
      {"empty key", std::nullopt, "", "https://b.s3.ap-northeast-2.amazonaws.com/"},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(Aws(c.base)->GetUrl(c.key), c.url) << c.what;
}

TEST(CloudStorage, AliAddresses) {
  const UrlCase cases[] = {
      {"no CDN base", std::nullopt, "k", "https://b.oss-cn-hangzhou.aliyuncs.com/k"},
      {"empty CDN base takes the provider form", "", "k", "https://b.oss-cn-hangzhou.aliyuncs.com/k"},
      {"CDN base", "https://cdn.example.test", "k", "https://cdn.example.test/k"},
      {"key with a leading slash", std::nullopt, "/k", "https://b.oss-cn-hangzhou.aliyuncs.com//k"},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(Ali(c.base)->GetUrl(c.key), c.url) << c.what;
}

TEST(CloudStorage, GoogleAddresses) {
  const UrlCase cases[] = {
      {"no URL map", std::nullopt, "k", "https://storage.googleapis.com/b/k"},
      {"empty URL map takes the provider form", "", "k", "https://storage.googleapis.com/b/k"},
      {"URL map", "https://cdn.example.test", "k", "https://cdn.example.test/k"},
      {"key with a leading slash", "https://cdn.example.test", "/k", "https://cdn.example.test//k"},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(Gs(c.base)->GetUrl(c.key), c.url) << c.what;
}

TEST(CloudStorage, AbsentPartsJoinAsEmpty) {
  EXPECT_EQ(AwsRegion().GetUrl("k"), "https://.s3..amazonaws.com/k");
  EXPECT_EQ(AliCloudRegion().GetUrl("k"), "https://./k");
  EXPECT_EQ(GoogleStorageRegion().GetUrl("k"), "https://storage.googleapis.com//k");
}

TEST(CloudStorage, TypesAndDefaults) {
  std::vector<std::shared_ptr<ICloudStorageSetting>> all = {Ali("x"), Aws(std::nullopt), Gs("")};
  EXPECT_EQ(all[0]->type(), "ali");
  EXPECT_EQ(all[1]->type(), "aws");
  EXPECT_EQ(all[2]->type(), "gs");
  for (const auto& location : all) EXPECT_EQ(location->bucketName(), "b");

  AwsRegion s3;
  EXPECT_EQ(s3.bucketName(), std::nullopt);
  for (const Text* field : {&s3.region, &s3.cloudFrontBaseUrl, &s3.distibutionId, &s3.CustomEndPoint})
    EXPECT_EQ(*field, std::nullopt);
  EXPECT_EQ(s3.refreshMethod, AwsRegion::FERefreshMethod::None);

  AliCloudRegion oss;
  EXPECT_EQ(oss.bucketName(), std::nullopt);
  EXPECT_EQ(oss.refreshMethod, AliCloudRegion::FERefreshMethod::None);
  EXPECT_EQ(oss.EndPoint, std::nullopt);

  DeploymentConfigScope none;
  GoogleStorageRegion gs;
  EXPECT_EQ(gs.credentialPath, "GoogleAuth/TW.json");
  EXPECT_EQ(gs.projectId, std::nullopt);
  EXPECT_EQ(gs.urlMapName, std::nullopt);
}

TEST(CloudStorage, StorageProjectComesFromTheDeployment) {
  DeploymentConfigScope fake({{"googleStorage.projectId", "dummy-project"}});
  EXPECT_EQ(GoogleStorageRegion().projectId, "dummy-project");
}

TEST(CloudStorage, RefreshMethodsPrintByName) {
  EXPECT_EQ(Sys::EnumName(AwsRegion::FERefreshMethod::InvalidateTencent), "InvalidateTencent");
  EXPECT_EQ(static_cast<int>(AwsRegion::FERefreshMethod::InvalidateTencent), 2);
  EXPECT_EQ(Sys::EnumName(AliCloudRegion::FERefreshMethod::Invalidate), "Invalidate");
  EXPECT_EQ(static_cast<int>(AliCloudRegion::FERefreshMethod::Invalidate), 1);
  EXPECT_EQ(Sys::TypeOf<AwsRegion::FERefreshMethod>()->GetEnumNames().size(), 3u);
  EXPECT_EQ(Sys::TypeOf<AliCloudRegion::FERefreshMethod>()->GetEnumNames().size(), 2u);
}

}  // namespace
