// The run-time code loader.
//
// A code module is a shared object that exports one entry point, `SysModuleMain`
// (see Sys/Reflection.h), which names the module and registers its types. Loading
// from bytes goes through an anonymous memory file, so nothing is written to disk;
// a loaded module stays loaded for the life of the process. Loading and the
// record of supplemented modules are main-thread only (the registry the modules
// join is locked, see Sys::ModuleRegistry).
//
// Metadata images supplement the ahead-of-time compiled modules. Their format is
// this project's own: a text header, then the payload:
//
//   TOVRA-AOT-META 1\n
//   host: <name of the ahead-of-time module it supplements>\n
//   \n
//   <payload bytes>
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Sys/Reflection.h"

namespace Tovra {

enum class HomologousImageMode { Consistent, SuperSet };

enum class LoadImageErrorCode {
  OK,
  BadImageFormat,       // not a metadata image, or a damaged header
  UnsupportedVersion,   // a format version this loader does not read
  HostModuleNotFound,   // the header names no ahead-of-time module of this process
  AlreadySupplemented,  // that host module already has an image
};

// "OK", "BadImageFormat", ...
const char* ToString(LoadImageErrorCode code);

class CodeLoader {
 public:
  // Loads a code module and registers it in Sys::ModuleRegistry. Raises
  // Sys::BadImageFormatException for bytes that are not a loadable module; an error
  // raised by the module's entry point passes through unchanged.
  static std::shared_ptr<Sys::Module> LoadModule(const std::vector<std::uint8_t>& bytes);

  // Hands a metadata image to the loader and answers the result.
  static LoadImageErrorCode LoadMetadataForAOTAssembly(const std::vector<std::uint8_t>& image,
                                                       HomologousImageMode mode);

  // Names an ahead-of-time module that images may supplement. The runtime and the
  // engine ("Sys.Runtime", "Tovra.Engine") are always known.
  static void RegisterAotModule(const std::string& name);
};

}  // namespace Tovra
