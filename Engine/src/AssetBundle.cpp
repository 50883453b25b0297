#include "Tovra/AssetBundle.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Tovra/Debug.h"

namespace Tovra {
namespace {

constexpr const char* kHeader = "TOVRA-BUNDLE 1";
// Files above this size are refused before they are read.
constexpr std::uintmax_t kMaxBundleBytes = 64u << 20;
// Deeper JSON nesting is refused, so a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

std::map<std::string, SerializedTypes::Entry>& Types() {
  static auto* types = new std::map<std::string, SerializedTypes::Entry>();
  return *types;
}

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
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return refuse(ec.message());
  if (size > kMaxBundleBytes) return refuse("file is larger than " + std::to_string(kMaxBundleBytes) + " bytes");
  std::ifstream in(path, std::ios::binary);
  std::string header;
  if (!in || !std::getline(in, header) || header != kHeader) return refuse("not an asset bundle");
  std::stringstream body;
  body << in.rdbuf();
  const std::string tooDeep = "content nested deeper than " + std::to_string(kMaxDepth) + " levels";
  json_detail::Json document;
  try {
    // TooDeep allows an empty array or object at depth kMaxDepth (the root is at 0): one level more.
    document = json_parse::Parse<json_detail::Json>(body.str(), kMaxDepth + 1);
  } catch (const json_parse::TooDeep&) {
    return refuse(tooDeep);
  } catch (const nlohmann::json::exception& e) {
    return refuse(std::string("malformed content: ") + e.what());
  }
  if (TooDeep(document, 0)) return refuse(tooDeep);
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
    return refuse("no object list");
  return std::shared_ptr<AssetBundle>(new AssetBundle(path, std::move(document)));
}

const std::vector<std::shared_ptr<ScriptableObject>>& AssetBundle::Objects() {
  if (made_) return objects_;
  made_ = true;
  const auto& list = document_["objects"];
  std::map<std::int64_t, std::shared_ptr<ScriptableObject>> byId;
  std::vector<std::pair<std::shared_ptr<ScriptableObject>, const json_detail::Json*>> toRead;
  // Make every object first, so references may point forwards or backwards.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string place = "objects[" + std::to_string(i) + "]";
    const auto& item = list[i];
    if (!item.is_object()) json_detail::Mismatch(item, place, "an object");
    auto id = item.find("id");
    auto type = item.find("type");
    if (id == item.end() || !id->is_number_integer())
      throw Sys::ArgumentException("'" + place + ".id' is not an integer.");
    if (type == item.end() || !type->is_string()) throw Sys::ArgumentException("'" + place + ".type' is not a text.");
    if (byId.count(id->get<std::int64_t>())) throw Sys::ArgumentException("'" + place + ".id' repeats an earlier id.");
    const SerializedTypes::Entry* entry = SerializedTypes::Find(type->get<std::string>());
    if (!entry) {
      Debug::LogWarning("Asset bundle '" + path_ + "': " + place + " has the unknown type '" +
                        type->get<std::string>() + "' and is missing.");
      continue;
    }
    auto object = entry->make();
    if (auto name = item.find("name"); name != item.end() && name->is_string())
      object->set_name(name->get<std::string>());
    byId[id->get<std::int64_t>()] = object;
    toRead.emplace_back(object, &item);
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
  for (const auto& [object, item] : toRead) {
    auto fields = item->find("fields");
    if (fields != item->end()) {
      const std::string place = "objects[id " + std::to_string((*item)["id"].get<std::int64_t>()) + "].fields";
      SerializedTypes::Find((*item)["type"].get<std::string>())->read(*object, *fields, place);
    }
    made.push_back(object);
  }
  objects_ = std::move(made);
  return objects_;
}

}  // namespace Tovra
