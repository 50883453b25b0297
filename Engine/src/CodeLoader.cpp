#include "Tovra/CodeLoader.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <set>
#include <string_view>

#include "FileWrites.h"
#include "Sys/Exception.h"
#include "Sys/FileDescriptor.h"

namespace Tovra {
namespace {

struct AotState {
  std::set<std::string> hosts{"Sys.Runtime", "Tovra.Engine"};
  std::set<std::string> supplemented;
};
AotState& Aot() {
  static auto* state = new AotState();
  return *state;
}

constexpr std::string_view kMagic = "TOVRA-AOT-META ";

// A module's library, released on every way out of a failed load (as its memory file is).
struct Library {
  void* handle;
  explicit Library(void* h) : handle(h) {}
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() {
    if (handle) dlclose(handle);
  }
};

}  // namespace

const char* ToString(LoadImageErrorCode code) {
  switch (code) {
    case LoadImageErrorCode::OK: return "OK";
    case LoadImageErrorCode::BadImageFormat: return "BadImageFormat";
    case LoadImageErrorCode::UnsupportedVersion: return "UnsupportedVersion";
    case LoadImageErrorCode::HostModuleNotFound: return "HostModuleNotFound";
    case LoadImageErrorCode::AlreadySupplemented: return "AlreadySupplemented";
  }
  return "Unknown";
}

std::shared_ptr<Sys::Module> CodeLoader::LoadModule(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) throw Sys::BadImageFormatException("Could not load code module: no bytes.");
  Sys::FileDescriptor file(memfd_create("tovra-module", MFD_CLOEXEC));
  if (!file) throw Sys::BadImageFormatException("Could not load code module: no memory file.");
  if (detail::WriteFully(file.get(), bytes.data(), bytes.size()) != 0)
    throw Sys::BadImageFormatException("Could not load code module: memory file not written.");
  std::string path = "/proc/self/fd/" + std::to_string(file.get());
  Library library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!library.handle) {
    const char* why = dlerror();
    throw Sys::BadImageFormatException(std::string("Could not load code module: ") + (why ? why : "unknown error"));
  }
  auto main = reinterpret_cast<Sys::ModuleMainFn>(dlsym(library.handle, Sys::kModuleMainSymbol));
  if (!main)
    throw Sys::BadImageFormatException(std::string("Could not load code module: no entry point '") +
                                       Sys::kModuleMainSymbol + "'.");
  Sys::ModuleBuilder builder;
  main(builder);
  auto module = builder.Build();
  if (!module) throw Sys::BadImageFormatException("Could not load code module: the module did not name itself.");
  Sys::ModuleRegistry::Instance().Add(module);
  // Loaded: the library and its memory file stay for the life of the process, since the
  // loader knows objects by path and a reused descriptor number would name an old module.
  library.handle = nullptr;
  (void)file.release();
  return module;
}

LoadImageErrorCode CodeLoader::LoadMetadataForAOTAssembly(const std::vector<std::uint8_t>& image, HomologousImageMode) {
  std::string_view text(reinterpret_cast<const char*>(image.data()), image.size());
  if (text.substr(0, kMagic.size()) != kMagic) return LoadImageErrorCode::BadImageFormat;
  auto lineEnd = text.find('\n');
  if (lineEnd == std::string_view::npos) return LoadImageErrorCode::BadImageFormat;
  if (text.substr(kMagic.size(), lineEnd - kMagic.size()) != "1") return LoadImageErrorCode::UnsupportedVersion;
  auto rest = text.substr(lineEnd + 1);
  constexpr std::string_view kHost = "host: ";
  auto hostEnd = rest.find('\n');
  if (rest.substr(0, kHost.size()) != kHost || hostEnd == std::string_view::npos)
    return LoadImageErrorCode::BadImageFormat;
  std::string host(rest.substr(kHost.size(), hostEnd - kHost.size()));
  auto& aot = Aot();
  if (!aot.hosts.count(host)) return LoadImageErrorCode::HostModuleNotFound;
  if (!aot.supplemented.insert(host).second) return LoadImageErrorCode::AlreadySupplemented;
  return LoadImageErrorCode::OK;
}

void CodeLoader::RegisterAotModule(const std::string& name) { Aot().hosts.insert(name); }

}  // namespace Tovra
