#include "HotUpdateUpdater.h"

#include <filesystem>
#include <memory>
#include <set>

#include "BuildCodeJson.h"
#include "CacheFolder.h"
#include "CachedDigests.h"
#include "HotUpdateUpdaterRuntime.h"
#include "PieceHasher.h"
#include "Sys/Exception.h"
#include "Sys/IntegerParse.h"
#include "Sys/Text.h"
#include "Tovra/Application.h"
#include "Tovra/AtomicFile.h"
#include "Tovra/Debug.h"
#include "Tovra/JsonUtility.h"
#include "Tovra/Md5.h"
#include "Tovra/PlayerPrefs.h"
#include "Tovra/WebRequest.h"

namespace fs = std::filesystem;

std::map<std::string, std::string> HotUpdateUpdater::CachedBundles;
int HotUpdateUpdater::ApkBuildCode = 0;
int HotUpdateUpdater::CurBuildCode = 0;
int HotUpdateUpdater::CurDllRevision = 0;
int HotUpdateUpdater::RemoteDllRevision = -1;
int HotUpdateUpdater::LastDataVersion = 0;

namespace {

constexpr std::string_view kDllExt = ".dll.bytes";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// What the downloads of one update share: the hasher, and the buffer a data file's
// pieces gather in. libcurl hands a body over in pieces of 16 KiB, and each write is a
// system call with the file system's bookkeeping, so a file takes one write per buffer.
struct HotUpdateUpdater::Downloads {
  static constexpr std::size_t kWriteBytes = std::size_t{256} << 10;
  std::optional<PieceHasher> hasher;
  Bytes pending;  // reserved to kWriteBytes by the first data file
};

namespace {

// A revision file while it downloads, hashed as it arrives. A code module is kept in
// memory, once (sized by the announced length); any other file streams to a temporary
// file beside its cache path, so its size never becomes memory. The temporary file is
// made with the first write, and the last write and the close happen before the digest
// is waited for, so they overlap its hashing. A failed write does not stop the
// download: the digest still decides first whether the file is good.
class IncomingFile {
 public:
  using Downloads = HotUpdateUpdater::Downloads;

  IncomingFile(CacheFolder& folder, Downloads& downloads, std::string name, bool keepInMemory)
      : folder_(folder),
        downloads_(downloads),
        hasher_(Started(downloads.hasher)),
        name_(std::move(name)),
        inMemory_(keepInMemory) {
    hasher_.Begin();
    if (inMemory_) return;
    downloads_.pending.clear();
    downloads_.pending.reserve(Downloads::kWriteBytes);
  }

  bool Receive(const std::uint8_t* data, std::size_t size, std::int64_t announced) {
    // Hashed beside the write: only the digest's last piece is waited for.
    if (!hasher_.Add(data, size)) return false;
    if (inMemory_) {
      if (bytes_.empty() && announced > 0) bytes_.reserve(static_cast<std::size_t>(announced));
      bytes_.insert(bytes_.end(), data, data + size);
      return true;
    }
    // A full buffer is written at once: what stays in memory is less than one buffer.
    Bytes& pending = downloads_.pending;
    while (size > 0) {
      const std::size_t n = std::min(size, Downloads::kWriteBytes - pending.size());
      pending.insert(pending.end(), data, data + n);
      data += n;
      size -= n;
      if (pending.size() == Downloads::kWriteBytes) Flush();
    }
    return true;
  }

  // Ends the body: what waits in the buffer is written and the file closed.
  void EndBody() {
    if (inMemory_ || closed_) return;
    Flush();
    closed_ = true;
    if (file_) static_cast<void>(file_->Close());
  }

  // Empty when the digest failed, which matches no manifest hash.
  std::string Md5Hex() {
    const auto digest = hasher_.Finish();
    return digest ? Tovra::Md5::ToHex(*digest) : std::string();
  }

  // Puts the verified file at its cache path; answers false and sets `error` when it could not.
  bool Commit(std::string& error) {
    if (inMemory_) {
      const int dir = folder_.OpenForWriting(error);
      return dir >= 0 && Tovra::AtomicFile::WriteAll(dir, name_, bytes_.data(), bytes_.size(), error);
    }
    EndBody();
    if (file_ && file_->Commit()) return true;
    error = file_ ? file_->error() : error_;
    return false;
  }

  Bytes TakeBytes() { return std::move(bytes_); }

 private:
  // The update's hasher, started by its first download.
  static PieceHasher& Started(std::optional<PieceHasher>& hasher) { return hasher ? *hasher : hasher.emplace(); }

  // Writes the buffer, making the temporary file first.
  void Flush() {
    if (!opened_) {
      opened_ = true;
      if (const int dir = folder_.OpenForWriting(error_); dir >= 0) file_.emplace(dir, name_);
    }
    if (file_) file_->Write(downloads_.pending.data(), downloads_.pending.size());
    downloads_.pending.clear();
  }

  CacheFolder& folder_;
  Downloads& downloads_;
  PieceHasher& hasher_;
  std::string name_;
  bool inMemory_;
  bool opened_ = false;
  bool closed_ = false;
  Bytes bytes_;
  std::optional<Tovra::AtomicFile> file_;
  std::string error_;
};

}  // namespace

std::shared_ptr<BootConfig> ReadBootConfig(const Bytes& bytes) {
  try {
    return Tovra::JsonUtility::FromJson<BootConfig>(Utf8Text(bytes));
  } catch (...) {
    // A packed file must never end the boot, whatever went wrong in it.
    Tovra::Debug::LogWarning("[Updater] bootconfig 파싱 실패: " + Sys::CurrentException()->Message());
    return nullptr;
  }
}

int HotUpdateUpdater::ParseDllRevision(const std::optional<std::string>& buildCodeTxt) {
  if (!buildCodeTxt || buildCodeTxt->empty()) return 0;
  auto fields = Sys::Split(Sys::Trim(*buildCodeTxt), ';');
  if (fields.size() < 3) return 0;
  int32_t revision = 0;
  return Sys::TryParseInt32(Sys::Trim(fields[2]), revision) ? revision : 0;
}

bool HotUpdateUpdater::NeedsUpdate(int remoteRev, int embeddedRev) { return embeddedRev < remoteRev; }

std::vector<DllEntry> HotUpdateUpdater::ParseManifest(const std::optional<std::string>& manifestTxt) {
  std::vector<DllEntry> entries;
  if (!manifestTxt || manifestTxt->empty()) return entries;
  for (auto line : Sys::Split(*manifestTxt, '\n')) {
    line = Sys::Trim(line);
    if (line.empty()) continue;
    auto fields = Sys::Split(line, ';');
    if (fields.size() < 2) continue;
    entries.push_back({std::string(Sys::Trim(fields[0])), std::string(Sys::Trim(fields[1]))});
  }
  return entries;
}

std::string HotUpdateUpdater::Md5Hex(const Bytes& data) { return Tovra::Md5::ToHex(Tovra::Md5::ComputeHash(data)); }

std::optional<std::string> HotUpdateUpdater::ReadSelectedReleaseStep() {
  auto step = Tovra::PlayerPrefs::GetString(SelectedReleaseStepKey, "");
  if (step.empty()) return std::nullopt;
  return step;
}

std::string HotUpdateUpdater::StripExt(const std::string& fileName) {
  return Sys::EndsWith(fileName, kDllExt) ? fileName.substr(0, fileName.size() - kDllExt.size()) : fileName;
}

bool HotUpdateUpdater::IsValidName(const std::string& name) {
  // Every file lies directly in the revision folder: nothing may climb out of it or
  // name a folder. A NUL would cut the path short.
  return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string HotUpdateUpdater::SAUrl(const std::string& rel) { return HotUpdateSA::Url(rel); }

Tovra::Routine HotUpdateUpdater::ReadSA(std::string rel, BytesCallback cb) {
  return HotUpdateSA::Get(SAUrl(rel), std::move(cb), {}, {}, kMaxModuleBytes);
}

Tovra::Routine HotUpdateUpdater::HttpGetText(std::string url, std::function<void(std::optional<std::string>)> cb) {
  co_yield HttpGetBytes(std::move(url), [&cb](std::optional<Bytes> bytes) {
    cb(bytes ? std::optional<std::string>(Utf8Text(*bytes)) : std::nullopt);
  });
}

Tovra::Routine HotUpdateUpdater::HttpGetBytes(std::string url, BytesCallback cb) {
  return HttpGet(std::move(url), std::move(cb), {}, std::nullopt);
}

Tovra::Routine HotUpdateUpdater::HttpGet(std::string url, BytesCallback cb, BodyReceiver receiver,
                                         std::optional<std::uint64_t> maxBodySize) {
  return HotUpdateSA::Get(
      url, std::move(cb),
      [url](const std::string& error) { Tovra::Debug::LogWarning("[Updater] GET 실패 " + url + ": " + error); },
      std::move(receiver), maxBodySize);
}

Tovra::Routine HotUpdateUpdater::LoadEmbedded(std::function<void(DllList)> cb) {
  DllList list;
  for (const auto& name : HotUpdateDlls) {
    std::optional<Bytes> bytes;
    co_yield ReadSA(std::string(SADir) + "/" + name + std::string(kDllExt),
                    [&](std::optional<Bytes> b) { bytes = std::move(b); });
    if (bytes) list.emplace_back(name, std::move(*bytes));
    else Tovra::Debug::LogError("[Updater] embedded dll 누락: " + name);
  }
  Tovra::Debug::Log("[Updater] embedded dll 로드: " + std::to_string(list.size()));
  cb(std::move(list));
}

Tovra::Routine HotUpdateUpdater::ResolveDllBytes(std::function<void(DllList)> cb, std::function<void()> onVersions) {
  auto versionsChanged = [&] {
    if (onVersions) onVersions();
  };
  CachedBundles.clear();
  RemoteDllRevision = -1;

  std::shared_ptr<BootConfig> cfg;
  co_yield ReadConfiguration(cfg);
  if (cfg) {
    ApkBuildCode = CurBuildCode = cfg->buildCode;
    CurDllRevision = cfg->embeddedDllRevision;
    versionsChanged();
  }

  // Without the address of the build-code document no remote revision is looked for, and
  // the figures stay as the configuration left them.
  if (cfg && !cfg->buildCodeUrl.empty()) {
    RevisionChoice choice;
    co_yield ChooseRevision(*cfg, choice);
    CurBuildCode = choice.effBuildCode;
    RemoteDllRevision = choice.remoteRev;
    CurDllRevision = choice.update ? choice.remoteRev : cfg->embeddedDllRevision;
    versionsChanged();

    bool fetch = choice.update;
    if (fetch && choice.dllSourceOverride && choice.effHotupdateBaseUrl.empty()) {
      // A moved source needs the base address; without it there is nothing to fetch.
      Tovra::Debug::LogWarning("[Updater] hotupdateBaseUrl 없음 → embedded");
      fetch = false;
    }
    if (fetch) {
      DllList downloaded;
      bool ok = false;
      co_yield FetchRevision(choice, downloaded, ok);
      if (ok) {
        Tovra::Debug::Log("[Updater] 원격 패치 로드: rev " + std::to_string(choice.remoteRev) + " (dll " +
                          std::to_string(downloaded.size()) + ", bundle " + std::to_string(CachedBundles.size()) + ")");
        cb(std::move(downloaded));
        co_return;
      }
      CachedBundles.clear();
    }
  }
  co_yield LoadEmbedded(cb);
}

Tovra::Routine HotUpdateUpdater::ReadConfiguration(std::shared_ptr<BootConfig>& cfg) {
  std::optional<Bytes> bytes;
  co_yield ReadSA(std::string(SADir) + "/bootconfig.json", [&](std::optional<Bytes> b) { bytes = std::move(b); });
  // A missing file is no fault worth a line: the application simply ships no remote road.
  cfg = bytes ? ReadBootConfig(*bytes) : nullptr;
}

Tovra::Routine HotUpdateUpdater::ChooseRevision(const BootConfig& cfg, RevisionChoice& choice) {
  choice = RevisionChoice{};
  choice.effBuildCode = cfg.buildCode;
  choice.effHotupdateBaseUrl = cfg.hotupdateBaseUrl;
  std::optional<std::string> bcTxt;
  co_yield HttpGetText(cfg.buildCodeUrl, [&](std::optional<std::string> t) { bcTxt = std::move(t); });

  if (BuildCodeJson::IsJson(bcTxt)) {
    auto doc = BuildCodeJson::Parse(bcTxt);
    auto entry = BuildCodeJson::SelectByStep(doc, ReadSelectedReleaseStep());
    choice.remoteRev = entry ? entry->dllRevision : 0;
    LastDataVersion = entry ? entry->dataVersion : 0;
    // An entry may point the download at the revision folders of another build code.
    if (entry && entry->dllBuildCode > 0 && entry->dllBuildCode != cfg.buildCode) {
      choice.effHotupdateBaseUrl = ReplaceAll(cfg.hotupdateBaseUrl, "_" + std::to_string(cfg.buildCode) + "_",
                                              "_" + std::to_string(entry->dllBuildCode) + "_");
      choice.effBuildCode = entry->dllBuildCode;
      choice.dllSourceOverride = true;
      Tovra::Debug::Log("[Updater] dll 소스 buildCode 치환: " + std::to_string(cfg.buildCode) + " → " +
                        std::to_string(entry->dllBuildCode));
    }
  } else {
    // The older plain-text form, or no document at all (revision 0).
    choice.remoteRev = ParseDllRevision(bcTxt);
  }

  Tovra::Debug::Log("[Updater] remoteRev=" + std::to_string(choice.remoteRev) +
                    " embeddedRev=" + std::to_string(cfg.embeddedDllRevision) +
                    " dllSrcOverride=" + (choice.dllSourceOverride ? "True" : "False"));
  // A moved source forces the update even to a lower revision; otherwise only a newer one counts.
  choice.update = choice.dllSourceOverride || NeedsUpdate(choice.remoteRev, cfg.embeddedDllRevision);
}

Tovra::Routine HotUpdateUpdater::FetchRevision(const RevisionChoice& choice, DllList& downloaded, bool& ok) {
  ok = false;
  const std::string revisionUrl = choice.effHotupdateBaseUrl + std::to_string(choice.remoteRev);
  std::optional<std::string> manTxt;
  co_yield HttpGetText(revisionUrl + "/manifest.txt", [&](std::optional<std::string> t) { manTxt = std::move(t); });
  auto manifest = ParseManifest(manTxt);
  if (manifest.empty()) {
    Tovra::Debug::LogWarning("[Updater] manifest 비어있음 → embedded");
    co_return;
  }
  co_yield FetchRevisionFiles(revisionUrl, choice.remoteRev, std::move(manifest), downloaded, ok);
}

std::vector<std::optional<CachedDigests::File>> HotUpdateUpdater::FilesToReadAhead(
    const std::vector<DllEntry>& manifest, const std::string& cacheDir) {
  std::vector<std::optional<CachedDigests::File>> files;
  std::set<std::string> seen;
  for (const auto& entry : manifest) {
    if (!IsValidName(entry.name)) break;  // the walk stops there
    // A name seen before may have been downloaded anew by its turn: that one is read then.
    if (!seen.insert(entry.name).second) {
      files.emplace_back();
      continue;
    }
    // A valid name is one plain component, so joining needs no path parsing (which costs
    // more than a small file's read).
    files.push_back(CachedDigests::File{cacheDir + "/" + entry.name, Sys::EndsWith(entry.name, kDllExt)});
  }
  return files;
}

Tovra::Routine HotUpdateUpdater::FetchRevisionFiles(std::string revisionUrl, int remoteRev,
                                                    std::vector<DllEntry> manifest, DllList& downloaded, bool& ok) {
  const std::string dataPath = Tovra::Application::persistentDataPath();
  const fs::path cacheDir = fs::path(dataPath) / "hotupdate" / std::to_string(remoteRev);
  // Started first, so the digests are worked out while the sweep runs: it removes only
  // temporary files, and the walk looks at each file again at its turn. A revision with
  // no folder yet has nothing cached to read ahead, and its workers would only take
  // cores from the downloads.
  std::error_code noFolder;
  CachedDigests ahead(fs::is_directory(cacheDir, noFolder) ? FilesToReadAhead(manifest, cacheDir.string())
                                                           : std::vector<std::optional<CachedDigests::File>>{});
  // Whatever a start killed mid-write left behind, in this revision's folder or an older
  // one's, is no file of any revision.
  CacheFolder::SweepLeftovers(dataPath);
  // Locked from the first write on, until the last file is written.
  CacheFolder folder(dataPath, remoteRev);
  Downloads downloads;  // the hasher started, the buffer reserved, by the first download
  ok = true;
  // One file at a time, in manifest order.
  for (std::size_t index = 0; index < manifest.size(); ++index) {
    const DllEntry& entry = manifest[index];
    if (!IsValidName(entry.name)) {
      Tovra::Debug::LogWarning("[Updater] 잘못된 manifest name: " + entry.name + " → embedded");
      ok = false;
      co_return;
    }
    const CachedDigests::File file{(cacheDir / entry.name).string(), Sys::EndsWith(entry.name, kDllExt)};
    Bytes bytes;  // a code module's
    // False once a write has failed: whatever lies at the cache path then (a stale file) is
    // not the verified file, and a data file must not point at it.
    bool onDisk = true;
    if (!ReuseCached(ahead, index, file, entry.hash, bytes)) {
      co_yield DownloadFile(folder, downloads, revisionUrl, entry, file, bytes, onDisk, ok);
      if (!ok) co_return;
    }
    if (!Keep(entry.name, file, std::move(bytes), onDisk, downloaded)) {
      ok = false;
      co_return;
    }
  }
}

bool HotUpdateUpdater::ReuseCached(CachedDigests& ahead, std::size_t index, const CachedDigests::File& file,
                                   const std::string& hash, Bytes& bytes) {
  if (std::error_code ec; !fs::is_regular_file(file.path, ec)) return false;
  std::optional<CachedDigests::Read> read = ahead.Take(index);
  if (!read) read = CachedDigests::ReadNow(file);
  if (!read->digest) Tovra::Debug::LogWarning("[Updater] cache read 실패: " + file.path + " " + read->error);
  if (read->bytes) bytes = std::move(*read->bytes);
  return read->digest == hash;
}

Tovra::Routine HotUpdateUpdater::DownloadFile(CacheFolder& folder, Downloads& downloads, std::string revisionUrl,
                                              DllEntry entry, CachedDigests::File file, Bytes& bytes, bool& onDisk,
                                              bool& ok) {
  IncomingFile incoming(folder, downloads, entry.name, file.keepBytes);
  bool received = false;
  co_yield HttpGet(
      revisionUrl + "/" + entry.name, [&received](std::optional<Bytes> body) { received = body.has_value(); },
      [&incoming](const std::uint8_t* data, std::size_t size, std::int64_t announced) {
        return incoming.Receive(data, size, announced);
      },
      // A module is held in memory; a data file streams to disk at any length.
      file.keepBytes ? std::optional<std::uint64_t>(kMaxModuleBytes) : std::optional<std::uint64_t>(0));
  if (received) incoming.EndBody();
  if (!received || incoming.Md5Hex() != entry.hash) {
    Tovra::Debug::LogWarning("[Updater] hash 불일치/다운실패: " + entry.name + " → embedded");
    ok = false;
    co_return;
  }
  std::string writeError;
  if (!incoming.Commit(writeError)) {
    Tovra::Debug::LogWarning("[Updater] cache write 실패: " + file.path + " " + writeError);
    onDisk = false;
  }
  if (file.keepBytes) bytes = incoming.TakeBytes();
}

bool HotUpdateUpdater::Keep(const std::string& name, const CachedDigests::File& file, Bytes bytes, bool onDisk,
                            DllList& downloaded) {
  if (file.keepBytes) {
    downloaded.emplace_back(StripExt(name), std::move(bytes));
  } else if (onDisk) {
    // Verified where it lies: read there, or just renamed there complete.
    CachedBundles[name] = file.path;
  } else {
    Tovra::Debug::LogWarning("[Updater] 번들 캐시 파일 없음(write 실패?) → embedded: " + name);
    return false;
  }
  return true;
}
