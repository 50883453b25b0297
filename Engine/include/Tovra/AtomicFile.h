// Writes a file so that its path only ever holds the previous file or the whole new one.
// The bytes go to a temporary file in the same folder, which Commit closes and renames over
// the path: a killed process, a full disk or a file-size limit never leaves a cut-short file
// there, and a link at the path is replaced, not followed. Commit does not force the bytes
// to the device (fsync): that would make every download wait for the disk, and the files
// written here are checked when read (the cache by digest, preferences by parsing), so a
// power cut costs at most a new download or a fresh start. A file-size limit makes a
// write fail ("File too large"): the first AtomicFile ignores SIGXFSZ for the whole process
// when nobody else handles it, so the limit never ends the process.
//
//   Tovra::AtomicFile file(path);                 // the folder must exist
//   file.Write(piece.data(), piece.size());       // as often as needed
//   if (!file.Commit()) Log(file.error());
//
// A file can also be named by an open folder and a name in it: then nothing is looked up
// by path, so a link swapped in for the folder is never followed.
//
// An AtomicFile destroyed before Commit removes its temporary file. Temporary files are
// named "..tmp-" and six characters; RemoveLeftovers sweeps those that a killed process
// left behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Sys/FileDescriptor.h"

namespace Tovra {

class AtomicFile {
 public:
  // Creates the temporary file beside `path`; a failure shows in ok() and error().
  explicit AtomicFile(std::string path);
  // Creates the temporary file in the folder open at descriptor `folder`, for the file
  // `name` there (no slash). The file keeps its own descriptor of the folder.
  AtomicFile(int folder, std::string name);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends `size` bytes (data may be null when size is 0). Answers false, and keeps
  // answering false, once anything has failed.
  bool Write(const std::uint8_t* data, std::size_t size);
  // Closes the temporary file ahead of Commit, which then only renames it: what is left
  // of the work before the file may take its name (while its check is still running).
  // Answers false, as Write does, once anything has failed; later writes fail.
  bool Close();
  // Closes the file (unless Close did) and renames it over the path. Answers false (the
  // path keeps what it held, the temporary file is removed) when this or any earlier step
  // failed.
  [[nodiscard]] bool Commit();

  bool ok() const { return error_.empty(); }
  // Empty while nothing failed; else what failed first ("No space left on device").
  const std::string& error() const { return error_; }

  // Writes `size` bytes to `path` in one go; on failure answers false and sets `error`.
  [[nodiscard]] static bool WriteAll(const std::string& path, const std::uint8_t* data, std::size_t size,
                                     std::string& error);
  // The same for the file `name` in the folder open at descriptor `folder`.
  [[nodiscard]] static bool WriteAll(int folder, const std::string& name, const std::uint8_t* data, std::size_t size,
                                     std::string& error);
  // Removes the temporary files in the folder open at descriptor `folder` (not below it).
  // Errors are ignored.
  static void RemoveLeftovers(int folder);

 private:
  void CreateTemporary();
  void Fail(const std::string& what);
  void Discard();

  Sys::FileDescriptor folder_;  // where the file and its temporary file lie
  std::string name_;            // the file's name in folder_
  std::string temp_;            // the temporary file's name in folder_, while it exists
  Sys::FileDescriptor fd_;
  std::string error_;
};

}  // namespace Tovra
