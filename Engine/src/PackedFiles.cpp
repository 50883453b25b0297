#include "Tovra/PackedFiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "Sys/Exception.h"
#include "Sys/Text.h"
#include "Tovra/Application.h"

namespace Tovra {
namespace {

struct Index {
  bool built = false;
  std::vector<std::string> paths;  // relative, "/"-separated
};

Index& State() {
  static auto* index = new Index();
  return *index;
}

std::u32string UpperCodePoints(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) out.push_back(Sys::ToUpperInvariant(Sys::DecodeUtf8(text, i)));
  return out;
}

// Iterative glob match with back-tracking to the last "*": linear in practice, never recursive.
bool Match(const std::u32string& name, const std::u32string& pattern) {
  std::size_t n = 0, p = 0;
  std::optional<std::size_t> star;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || (pattern[p] != U'*' && pattern[p] == name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      starName = n;
    } else if (star) {
      p = *star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

std::string Trimmed(std::string folder) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

void PackedFiles::Initialize() {
  namespace fs = std::filesystem;
  Index fresh;
  fresh.built = true;
  std::error_code ec;
  const fs::path root = Application::streamingAssetsPath();
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) fresh.paths.push_back(it->path().lexically_relative(root).generic_string());
  }
  State() = std::move(fresh);
}

bool PackedFiles::MatchesWildcard(const std::string& name, const std::string& pattern) {
  return Match(UpperCodePoints(name), UpperCodePoints(pattern));
}

std::vector<std::string> PackedFiles::GetFiles(const std::string& folder, const std::string& pattern) {
  if (!State().built) throw Sys::InvalidOperationException("PackedFiles.Initialize was not called.");
  const std::string prefix = Trimmed(folder).empty() ? "" : Trimmed(folder) + "/";
  const std::u32string upperPattern = UpperCodePoints(pattern);
  std::vector<std::string> found;
  for (const auto& path : State().paths) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    std::string name = path.substr(prefix.size());
    if (name.find('/') != std::string::npos) continue;  // in a sub-folder
    if (Match(UpperCodePoints(name), upperPattern)) found.push_back(path);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const std::string& a, const std::string& b) { return Sys::CompareOrdinalIgnoreCase(a, b) < 0; });
  return found;
}

std::string PackedFiles::FullPath(const std::string& path) {
  return (std::filesystem::path(Application::streamingAssetsPath()) / path).string();
}

}  // namespace Tovra
