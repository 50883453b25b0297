// Chooses the code revision to run (packed, or a newer remote one), fetches and
// verifies the remote revision's files into a per-revision cache, and hands the boot
// the code modules in load order. Every failure on the remote road falls back to the
// packed modules. Publishes the version figures and the cached data files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CachedDigests.h"
#include "HotUpdateSA.h"
#include "Tovra/Routine.h"

class BootConfig;
class CacheFolder;

// A file of a revision manifest.
struct DllEntry {
  std::string name;
  std::string hash;
  bool operator==(const DllEntry&) const = default;
};

// (module name, module bytes), in load order.
using DllList = std::vector<std::pair<std::string, Bytes>>;

class HotUpdateUpdater {
 public:
  static constexpr const char* SADir = "HotUpdate";
  static constexpr const char* SelectedReleaseStepKey = "HotUpdate.SelectedReleaseStep";
  static inline const std::array<std::string, 3> HotUpdateDlls = {"KettaBattleLib", "Ketta", "Ketta.IAP.TovraIap5"};

  // Manifest name to cache path of each downloaded file of the chosen revision that is not a code module.
  static std::map<std::string, std::string> CachedBundles;
  static int ApkBuildCode;
  static int CurBuildCode;
  static int CurDllRevision;
  // -1 until the revision choice of a resolve; 0 when the build-code document was not read.
  static int RemoteDllRevision;
  static int LastDataVersion;

  // Run to its end, calls `cb` exactly once with the module list (possibly empty), and
  // `onVersions` (when given) after each change of the version figures.
  static Tovra::Routine ResolveDllBytes(std::function<void(DllList)> cb, std::function<void()> onVersions);

  // The third ";"-field of the plain-text build-code form, or 0.
  [[nodiscard]] static int ParseDllRevision(const std::optional<std::string>& buildCodeTxt);
  // True when the packed revision is older than the remote one.
  static bool NeedsUpdate(int remoteRev, int embeddedRev);
  static std::vector<DllEntry> ParseManifest(const std::optional<std::string>& manifestTxt);
  // 32 lower-case hexadecimal digits.
  static std::string Md5Hex(const Bytes& data);

  // What the downloads of one update share (the digest's thread, a write buffer).
  struct Downloads;

 private:
  // What the build-code document decided for this start.
  struct RevisionChoice {
    int remoteRev = 0;
    bool dllSourceOverride = false;  // the entry moved the download to another build code
    int effBuildCode = 0;
    std::string effHotupdateBaseUrl;
    bool update = false;  // the remote revision is to be fetched
  };

  // The packed boot configuration, or null when it is missing or unreadable (warned).
  static Tovra::Routine ReadConfiguration(std::shared_ptr<BootConfig>& cfg);
  // Fetches the build-code document and decides the revision, the source and whether to update.
  static Tovra::Routine ChooseRevision(const BootConfig& cfg, RevisionChoice& choice);
  // Fetches the chosen revision's manifest and files; `ok` is true when every file was verified.
  static Tovra::Routine FetchRevision(const RevisionChoice& choice, DllList& downloaded, bool& ok);
  static std::optional<std::string> ReadSelectedReleaseStep();
  static std::string StripExt(const std::string& fileName);
  static bool IsValidName(const std::string& name);
  static std::string SAUrl(const std::string& rel);
  static Tovra::Routine ReadSA(std::string rel, BytesCallback cb);
  static Tovra::Routine HttpGetText(std::string url, std::function<void(std::optional<std::string>)> cb);
  static Tovra::Routine HttpGetBytes(std::string url, BytesCallback cb);
  // HotUpdateSA::Get with the updater's warning "[Updater] GET 실패 <url>: <error>".
  static Tovra::Routine HttpGet(std::string url, BytesCallback cb, BodyReceiver receiver,
                                std::optional<std::uint64_t> maxBodySize);
  // The cached files of `manifest` that may be read ahead, by manifest index: each name's
  // first entry, up to the first name the walk refuses.
  static std::vector<std::optional<CachedDigests::File>> FilesToReadAhead(const std::vector<DllEntry>& manifest,
                                                                          const std::string& cacheDir);
  // Reuses, or downloads, verifies and caches, each file of `manifest`, in order: code
  // modules into `downloaded`, data files into CachedBundles. `ok` is false after the
  // warning of the first file that failed.
  static Tovra::Routine FetchRevisionFiles(std::string revisionUrl, int remoteRev, std::vector<DllEntry> manifest,
                                           DllList& downloaded, bool& ok);
  // True when the file at `file.path` (read ahead by `ahead` at `index`, else read now) has
  // the digest `hash`; a module's bytes read there go to `bytes`. A read error is warned.
  static bool ReuseCached(CachedDigests& ahead, std::size_t index, const CachedDigests::File& file,
                          const std::string& hash, Bytes& bytes);
  // Downloads `entry` from the revision, verifies it (through the hasher of `downloads`) and
  // writes it to `file.path` through `folder`; a module's bytes go to `bytes`.
  // `ok` is false after the warning of a failed or unverified download; `onDisk` false after
  // the warning of a failed write.
  static Tovra::Routine DownloadFile(CacheFolder& folder, Downloads& downloads, std::string revisionUrl, DllEntry entry,
                                     CachedDigests::File file, Bytes& bytes, bool& onDisk, bool& ok);
  // Keeps the verified file: a module into `downloaded`, a data file on disk into
  // CachedBundles; false after the warning of a data file that is not on disk.
  static bool Keep(const std::string& name, const CachedDigests::File& file, Bytes bytes, bool onDisk,
                   DllList& downloaded);
  static Tovra::Routine LoadEmbedded(std::function<void(DllList)> cb);
};
