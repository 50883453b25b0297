// The cache folders of the remote revisions, <data folder>/hotupdate/<revision>.
//
// They are opened by descriptor, one folder at a time below the data folder, never
// through a link: a link standing for a cache folder is refused like a folder that
// cannot be written, so whatever it points at is neither written nor swept.
//
// Starts that share a data folder keep out of each other's way with advisory locks
// (flock) on the revision folders. A start holds a shared lock on the folder it writes
// into, from its first write until its update ends; the sweep of leftover temporary
// files takes a folder's exclusive lock without waiting and passes over a folder whose
// lock it cannot get. So a sweep never removes the temporary file of a live start, and
// since a lock ends with its process, a killed start's leftovers go at the next sweep.
//
//   CacheFolder::SweepLeftovers(dataPath);            // at the start of an update
//   CacheFolder folder(dataPath, revision);          // holds the lock while it lives
//   if (const int fd = folder.OpenForWriting(error); fd >= 0) Tovra::AtomicFile file(fd, name);
#pragma once

#include <chrono>
#include <string>

#include "Sys/FileDescriptor.h"

class CacheFolder {
 public:
  // The longest a start waits for the lock of its revision folder. Only a sweep holds it
  // exclusively, for one pass over the folder; past the wait the folder is refused
  // ("Resource temporarily unavailable") and the start goes on as after a failed write.
  static constexpr std::chrono::milliseconds LockWait{2000};

  // Removes the temporary files left in every revision folder that no live start writes
  // into. Errors are ignored: what is not swept now is swept by a later update.
  static void SweepLeftovers(const std::string& dataPath);

  // The folder of `revision` below `dataPath`; nothing is opened or created yet.
  CacheFolder(std::string dataPath, int revision);
  CacheFolder(const CacheFolder&) = delete;
  CacheFolder& operator=(const CacheFolder&) = delete;

  // The folder's descriptor, for writing into it. The first call that succeeds creates
  // the missing folders, opens the revision folder and takes its shared lock; later calls
  // answer the same descriptor. -1 when that failed (a link at either cache folder gives
  // "Not a directory"); then `error` holds why, and the next call tries again.
  int OpenForWriting(std::string& error);

 private:
  std::string dataPath_;
  std::string revision_;
  Sys::FileDescriptor folder_;  // open and locked once writing began
};
