/*
 * Drives CodeLoader with made-up metadata images, with bytes that are no module, and with a real
 * shared module from the build folder. Metadata images are judged by the code returned, while
 * unusable module bytes raise. A loaded module is followed through the registry, its types and a
 * method, up to the error raised inside that method. The loader and the registry are reached
 * through static calls, so what one call registers is still there for the next.
 */
#include "Tovra/CodeLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ExpectRaises.h"

namespace {

using Tovra::CodeLoader;
using Tovra::LoadImageErrorCode;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A file that cannot be opened gives an empty vector instead of an error, so the caller has to
// check for emptiness before it loads the bytes.
std::vector<std::uint8_t> ReadModule(const std::string& name) {
  std::ifstream in(std::string(KETTA_BUILD_DIR) + "/lib/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CodeLoader, MetadataImagesAnswerNamedResults) {
  CodeLoader::RegisterAotModule("Host.Module");
  struct Case {
    std::string image;
    LoadImageErrorCode code;
    const char* name;
  };
  // The rows must run in this order: the first two hold the same image, and the second is refused
  // because the first has already supplemented Host.Module. Host.Module is found because it was
  // registered above, and Nobody was not.
  const Case cases[] = {
      {"TOVRA-AOT-META 1\nhost: Host.Module\n\npayload", LoadImageErrorCode::OK, "OK"},
      {"TOVRA-AOT-META 1\nhost: Host.Module\n\npayload", LoadImageErrorCode::AlreadySupplemented,
       "AlreadySupplemented"},
      {"TOVRA-AOT-META 1\nhost: Nobody\n\n", LoadImageErrorCode::HostModuleNotFound, "HostModuleNotFound"},
      {"TOVRA-AOT-META 2\nhost: Host.Module\n\n", LoadImageErrorCode::UnsupportedVersion, "UnsupportedVersion"},
      {"garbage", LoadImageErrorCode::BadImageFormat, "BadImageFormat"},
      {"", LoadImageErrorCode::BadImageFormat, "BadImageFormat"},
      {"TOVRA-AOT-META 1\nhost: Host.Module", LoadImageErrorCode::BadImageFormat, "BadImageFormat"},
  };
  for (const auto& c : cases) {
    auto code = CodeLoader::LoadMetadataForAOTAssembly(Bytes(c.image), Tovra::HomologousImageMode::SuperSet);
    EXPECT_EQ(code, c.code) << c.image;
    EXPECT_STREQ(Tovra::ToString(code), c.name);
  }
}

// The second literal is split after \x7f because a hex escape takes in every hex digit that
// follows it, and the E of ELF is one.
TEST(CodeLoader, BytesThatAreNotAModuleRaise) {
  EXPECT_RAISES(CodeLoader::LoadModule({}), Sys::BadImageFormatException, "Could not load code module: no bytes.");
  // The loader's text for these bytes names the memory file, which differs from run to run.
  EXPECT_THROW(CodeLoader::LoadModule(Bytes("\x7f"
                                            "ELF but not really")),
               Sys::BadImageFormatException);
}

TEST(CodeLoader, LoadsRegistersAndInvokes) {
  auto bytes = ReadModule("fixture_throws.so");
  ASSERT_FALSE(bytes.empty());
  auto first = CodeLoader::LoadModule(bytes);
  auto second = CodeLoader::LoadModule(bytes);  // a second copy is a module of its own
  EXPECT_NE(first, second);
  EXPECT_EQ(first->SimpleName(), "Ketta");
  // Both copies carry the same simple name, and the lookup answers the one loaded last.
  EXPECT_EQ(Sys::ModuleRegistry::Instance().FindBySimpleName("Ketta"), second);

  // Taken from the first copy on purpose: it stays usable although the registry now answers the
  // second by name.
  auto method = first->GetType("Ketta.Boot.HotUpdateLoginPreparer")->GetMethod("PrepareLoginScene");
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(first->GetType("Ketta.Boot.Missing"), nullptr);
  EXPECT_EQ(first->GetType("Ketta.Boot.HotUpdateLoginPreparer")->GetMethod("Missing"), nullptr);

  // Unfit arguments raise their own error kinds. An error from inside the method arrives wrapped
  // in a TargetInvocationException, as the try block below shows.
  EXPECT_RAISES(method->Invoke({Sys::Object(1)}), Sys::ArgumentException, "Parameter count mismatch.");
  EXPECT_RAISES(method->Invoke({Sys::Object(std::string("x")), Sys::Object(), Sys::Object()}),
                Sys::InvalidCastException,
                "Object of type 'std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >' "
                "cannot be converted to type 'int'.");
  try {
    method->Invoke({Sys::Object(1), Sys::Object(), Sys::Object()});
    FAIL() << "the preparer should raise";
  } catch (const Sys::TargetInvocationException& e) {
    ASSERT_NE(e.InnerException(), nullptr);
    EXPECT_STREQ(e.InnerException()->KindName(), "System.InvalidOperationException");
    EXPECT_EQ(e.InnerException()->Message(), "preparer exploded");
  }
}

}  // namespace
