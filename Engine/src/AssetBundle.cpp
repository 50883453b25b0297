#include "Tovra/AssetBundle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

#include "Sys/FileDescriptor.h"
#include "Tovra/Debug.h"

namespace Tovra {
namespace {

constexpr const char* kHeader = "TOVRA-BUNDLE 1";
constexpr const char* kNotABundle = "not an asset bundle";
// Files above this size are refused before they are read.
constexpr std::uintmax_t kMaxBundleBytes = 64u << 20;
// Deeper JSON nesting is refused, so a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

std::map<std::string, SerializedTypes::Entry>& Types() {
  static auto* types = new std::map<std::string, SerializedTypes::Entry>();
  return *types;
}

// Every bundle opened, while it is open. Main thread only, as bundles are.
std::vector<std::weak_ptr<AssetBundle>>& Opened() {
  static auto* opened = new std::vector<std::weak_ptr<AssetBundle>>();
  return *opened;
}

// Reads the whole bundle file into `bytes` with one open: answers why it cannot be
// opened (the texts std::filesystem gives), or nothing. A file that fits the first block
// is read without asking its kind and size; a longer one is checked against the size
// limit before more memory is taken, and read up to the limit should it grow meanwhile.
std::optional<std::string> ReadBundleFile(const std::string& path, std::string& bytes) {
  const Sys::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const int fd = file.get();
  if (!file.valid()) {
    std::error_code ec;
    (void)std::filesystem::file_size(path, ec);  // only for its error text
    return ec ? ec.message() : std::string(kNotABundle);
  }
  auto readSome = [fd](char* into, std::size_t room) {
    for (;;) {
      const ssize_t got = ::read(fd, into, room);
      if (got >= 0 || errno != EINTR) return got;
    }
  };
  constexpr std::size_t kFirstBlock = 64 << 10;
  char first[kFirstBlock];
  const ssize_t got = readSome(first, sizeof first);
  if (got < 0 && errno == EISDIR) return std::make_error_code(std::errc::is_a_directory).message();
  if (got < 0 && errno != EAGAIN) return std::string(kNotABundle);
  if (got > 0 && static_cast<std::size_t>(got) < sizeof first) {
    const ssize_t more = readSome(first + got, sizeof first - static_cast<std::size_t>(got));
    if (more == 0) {
      bytes.assign(first, static_cast<std::size_t>(got));
      return std::nullopt;
    }
    if (more < 0 && errno != EAGAIN) return std::string(kNotABundle);
    if (more > 0) bytes.assign(first, static_cast<std::size_t>(got + more));
    else bytes.assign(first, static_cast<std::size_t>(got));
  } else if (got > 0) {
    bytes.assign(first, static_cast<std::size_t>(got));
  }
  // Not settled by the first block (longer, empty or not ready): what kind of file, how long.
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::make_error_code(std::errc(errno)).message();
  if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory).message();
  if (!S_ISREG(info.st_mode)) return std::make_error_code(std::errc::not_supported).message();
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > kMaxBundleBytes) return "file is larger than " + std::to_string(kMaxBundleBytes) + " bytes";
  std::size_t filled = bytes.size();
  bytes.resize(std::max<std::size_t>(static_cast<std::size_t>(size), filled) + 1);
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > kMaxBundleBytes) return std::string(kNotABundle);
      bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxBundleBytes + 1));
    }
    const ssize_t next = readSome(bytes.data() + filled, bytes.size() - filled);
    if (next < 0) return std::string(kNotABundle);
    if (next == 0) break;
    filled += static_cast<std::size_t>(next);
  }
  bytes.resize(filled);
  return std::nullopt;
}

// The place of an object's fields in an error message.
std::string FieldsPlace(std::int64_t id) { return "objects[id " + std::to_string(id) + "].fields"; }

bool TooDeep(const json_detail::Json& value, int depth) {
  if (depth > kMaxDepth) return true;
  if (value.is_structured())
    for (const auto& item : value)
      if (TooDeep(item, depth + 1)) return true;
  return false;
}

}  // namespace

void SerializedTypes::Add(Entry entry) {
  std::string name = entry.type->FullName();
  Types()[name] = std::move(entry);
}

const SerializedTypes::Entry* SerializedTypes::Find(const std::string& fullName) {
  auto it = Types().find(fullName);
  return it == Types().end() ? nullptr : &it->second;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  auto refuse = [&](const std::string& why) {
    Debug::LogError("Unable to open asset bundle '" + path + "': " + why);
    return std::shared_ptr<AssetBundle>();
  };
  // One read of the whole file; the JSON is parsed in place after the header line.
  std::string bytes;
  if (auto why = ReadBundleFile(path, bytes)) return refuse(*why);
  const std::size_t lineEnd = bytes.find('\n');
  if (std::string_view(bytes).substr(0, lineEnd) != kHeader) return refuse(kNotABundle);
  const std::string_view body =
      lineEnd == std::string::npos ? std::string_view() : std::string_view(bytes).substr(lineEnd + 1);
  auto tooDeep = [] { return "content nested deeper than " + std::to_string(kMaxDepth) + " levels"; };
  json_detail::Json document;
  int levels = 0;
  try {
    // TooDeep allows an empty array or object at depth kMaxDepth (the root is at 0): one level more.
    document = json_parse::Parse<json_detail::Json>(body, kMaxDepth + 1, levels);
  } catch (const json_parse::TooDeep&) {
    return refuse(tooDeep());
  } catch (const nlohmann::json::exception& e) {
    return refuse(std::string("malformed content: ") + e.what());
  }
  // Only a document that opens that last level can hold a value too deep.
  if (levels > kMaxDepth && TooDeep(document, 0)) return refuse(tooDeep());
  if (!document.is_object()) return refuse("no object list");
  if (auto list = document.find("objects"); list == document.end() || !list->is_array())
    return refuse("no object list");
  auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle(path, std::move(document)));
  auto& opened = Opened();
  std::erase_if(opened, [](const auto& b) { return b.expired(); });
  opened.push_back(bundle);
  return bundle;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<std::shared_ptr<AssetBundle>> open;
  for (const auto& weak : Opened())
    if (auto bundle = weak.lock()) open.push_back(std::move(bundle));
  return open;
}

const std::vector<std::shared_ptr<ScriptableObject>>& AssetBundle::Objects() {
  if (made_) return objects_;
  made_ = true;
  const auto& list = document_["objects"];
  std::map<std::int64_t, std::shared_ptr<ScriptableObject>> byId;
  struct ToRead {
    std::shared_ptr<ScriptableObject> object;
    const SerializedTypes::Entry* entry;
    std::int64_t id;
    const json_detail::Json* item;
  };
  std::vector<ToRead> toRead;
  toRead.reserve(list.size());
  // Make every object first, so references may point forwards or backwards.
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Named only when something is wrong with the object.
    auto place = [i] { return "objects[" + std::to_string(i) + "]"; };
    const auto& item = list[i];
    if (!item.is_object()) json_detail::Mismatch(item, place(), "an object");
    auto id = item.find("id");
    auto type = item.find("type");
    if (id == item.end() || !id->is_number_integer())
      throw Sys::ArgumentException("'" + place() + ".id' is not an integer.");
    if (type == item.end() || !type->is_string()) throw Sys::ArgumentException("'" + place() + ".type' is not a text.");
    const auto number = id->get<std::int64_t>();
    if (byId.count(number)) throw Sys::ArgumentException("'" + place() + ".id' repeats an earlier id.");
    const auto& typeName = type->get_ref<const std::string&>();
    const SerializedTypes::Entry* entry = SerializedTypes::Find(typeName);
    if (!entry) {
      Debug::LogWarning("Asset bundle '" + path_ + "': " + place() + " has the unknown type '" + typeName +
                        "' and is missing.");
      continue;
    }
    auto object = entry->make();
    if (auto name = item.find("name"); name != item.end() && name->is_string())
      object->set_name(name->get_ref<const std::string&>());
    byId[number] = object;
    toRead.push_back({std::move(object), entry, number, &item});
  }
  const json_detail::ReferenceResolver resolve = [&](std::int64_t id) -> std::shared_ptr<Object> {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  };
  struct ResolverScope {
    const json_detail::ReferenceResolver* previous = json_detail::currentResolver;
    explicit ResolverScope(const json_detail::ReferenceResolver* r) { json_detail::currentResolver = r; }
    ~ResolverScope() { json_detail::currentResolver = previous; }
  } scope(&resolve);
  std::vector<std::shared_ptr<ScriptableObject>> made;
  made.reserve(toRead.size());
  for (auto& [object, entry, id, item] : toRead) {
    auto fields = item->find("fields");
    if (fields != item->end()) entry->read(*object, *fields, json_detail::Place(&FieldsPlace, id));
    made.push_back(std::move(object));
  }
  objects_ = std::move(made);
  return objects_;
}

}  // namespace Tovra
