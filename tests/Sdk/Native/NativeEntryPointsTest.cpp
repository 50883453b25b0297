/*
 * Checks the native entry points against the in-process Java bridge. The plug-in tests register a
 * fake Java class under the plug-in's class name, call run through the shared instance, and then
 * read either what the fake received or what the bridge recorded in Calls. The bridge is state
 * shared by the whole process, so TearDown resets it after each test. The last test uses the same
 * call record the other way round, as proof that nothing reached Java.
 */
#include <gtest/gtest.h>

#include "ExpectRaises.h"
#include "Native/NASRunPlugin.h"
#include "Native/OdrNative.h"
#include "Native/PreOrderNative.h"
#include "Tovra/AndroidJavaClass.h"

namespace {

using Tovra::AndroidJavaBridge;
using Tovra::AndroidJavaException;

class NativeEntryPointsTest : public ::testing::Test {
 protected:
  // The lambda from RegisterPlugin captures the fixture, so its registration must not outlive the
  // test.
  void TearDown() override { AndroidJavaBridge::Reset(); }

  // Registers the vendor's class with a "run" that records the text it was given.
  void RegisterPlugin() {
    AndroidJavaBridge::RegisterClass(Nas::NASRunPlugin::PluginClassName,
                                     {{"run", [this](const std::vector<Sys::Object>& args) {
                                         received_.push_back(args.at(0).has_value()
                                                                 ? std::optional(Sys::Unbox<std::string>(args[0]))
                                                                 : std::nullopt);
                                       }}});
  }

  // One element per call, with nullopt standing for a null reference, so null and empty text stay
  // distinguishable.
  std::vector<std::optional<std::string>> received_;
};

TEST_F(NativeEntryPointsTest, RunCallsThePluginsStaticRunWithOneText) {
  RegisterPlugin();
  Nas::NASRunPlugin::Instance()->run(std::string("ad-key-1"));
  Nas::NASRunPlugin::Instance()->run(std::nullopt);

  EXPECT_EQ(received_, (std::vector<std::optional<std::string>>{"ad-key-1", std::nullopt}));
  auto calls = AndroidJavaBridge::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].className, "com.nas.run.tovra.NasrunTovraPlugin");
  EXPECT_EQ(calls[0].methodName, "run");
  ASSERT_EQ(calls[1].args.size(), 1u);
  EXPECT_FALSE(calls[1].args[0].has_value());  // a null reference, not an empty text
}

TEST_F(NativeEntryPointsTest, InstanceIsMadeOnceForTheProcess) {
  EXPECT_EQ(Nas::NASRunPlugin::Instance().get(), Nas::NASRunPlugin::Instance().get());
}

TEST_F(NativeEntryPointsTest, BridgeErrorsReachTheCaller) {
  EXPECT_RAISES(Nas::NASRunPlugin::Instance()->run(std::string("k")), AndroidJavaException,
                "java.lang.ClassNotFoundException: com.nas.run.tovra.NasrunTovraPlugin");

  // Registering the same class name again replaces its methods: here the class is found but has no
  // "run", and the next registration supplies one.
  AndroidJavaBridge::RegisterClass(Nas::NASRunPlugin::PluginClassName, {{"init", [](const auto&) {}}});
  EXPECT_RAISES(Nas::NASRunPlugin::Instance()->run(std::string("k")), AndroidJavaException,
                "java.lang.NoSuchMethodError: no static method \"run\" in class com.nas.run.tovra.NasrunTovraPlugin");

  // An exception thrown inside the plug-in's method arrives with its own type, not wrapped in
  // AndroidJavaException.
  AndroidJavaBridge::RegisterClass(Nas::NASRunPlugin::PluginClassName,
                                   {{"run", [](const auto&) { throw Sys::InvalidOperationException("plug-in"); }}});
  EXPECT_RAISES(Nas::NASRunPlugin::Instance()->run(std::string("k")), Sys::InvalidOperationException, "plug-in");
  EXPECT_EQ(AndroidJavaBridge::Calls().size(), 1u);  // only the call that reached a method
}

TEST_F(NativeEntryPointsTest, IosEntryPointsDoNothingOnAndroid) {
  Ketta::Native::PInvoke::OdrNative::CheckDownloaded(std::string("tag"));
  Ketta::Native::PInvoke::OdrNative::CheckDownloaded(std::nullopt);
  Ketta::Native::PInvoke::OdrNative::CloseOdr();
  Ketta::Native::PInvoke::PreOrderNative::GetPreOrderReceipt(std::string("Shop"), std::string("OnReceipt"));
  EXPECT_TRUE(AndroidJavaBridge::Calls().empty());
}

}  // namespace
