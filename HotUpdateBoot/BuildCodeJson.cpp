/*
 * Maps JSON text to a document and picks or updates single entries in it. Both lookups go through
 * Select and differ only in their candidate test; they hand out the document's own shared entries,
 * so changing a result changes the document. Reading answers bad input with an empty document or a
 * null entry, while Upsert throws on a null document or list.
 */
#include "BuildCodeJson.h"

#include "Sys/Exception.h"
#include "Sys/Text.h"
#include "Tovra/Debug.h"

namespace {

// One selection rule for both lookups: the first candidate with the step, else the first candidate.
template <class Candidate>
std::shared_ptr<BuildCodeEntry> Select(const std::shared_ptr<BuildCodeDoc>& doc,
                                       const std::optional<std::string>& releaseStep, Candidate isCandidate) {
  if (!doc || !doc->entries) return nullptr;
  // A null and an empty step both mean no preference, so the loop ends at the first candidate.
  const bool anyStep = !releaseStep || releaseStep->empty();
  std::shared_ptr<BuildCodeEntry> first;
  for (const auto& entry : *doc->entries) {
    if (!entry || !isCandidate(*entry)) continue;
    if (!first) first = entry;
    if (anyStep) break;
    // With entries for steps "a" and "b", asking for "b" returns the second; asking for "c" runs
    // through the list and falls back to the first.
    if (entry->releaseStep == releaseStep) return entry;
  }
  return first;
}

}  // namespace

bool BuildCodeJson::IsJson(const std::optional<std::string>& text) {
  if (!text || text->empty()) return false;
  auto rest = Sys::TrimStart(*text);
  return !rest.empty() && rest.front() == '{';
}

std::shared_ptr<BuildCodeDoc> BuildCodeJson::Parse(const std::optional<std::string>& json) {
  if (!json || !IsJson(json)) return std::make_shared<BuildCodeDoc>();
  try {
    auto doc = Tovra::JsonUtility::FromJson<BuildCodeDoc>(*json);
    if (!doc) return std::make_shared<BuildCodeDoc>();
    // A document can set the list to null explicitly; an empty one in its place keeps the result
    // usable for Upsert.
    if (!doc->entries) doc->entries = std::make_shared<BuildCodeEntryList>();
    return doc;
  } catch (...) {
    // A remote document must never end the boot, whatever went wrong in it.
    Tovra::Debug::LogWarning("[BuildCodeJson] Parse 실패: " + Sys::CurrentException()->Message());
    return std::make_shared<BuildCodeDoc>();
  }
}

std::shared_ptr<BuildCodeEntry> BuildCodeJson::SelectByStep(const std::shared_ptr<BuildCodeDoc>& doc,
                                                            const std::optional<std::string>& releaseStep) {
  return Select(doc, releaseStep, [](const BuildCodeEntry&) { return true; });
}

std::shared_ptr<BuildCodeEntry> BuildCodeJson::SelectEntry(const std::shared_ptr<BuildCodeDoc>& doc, int buildCode,
                                                           const std::optional<std::string>& releaseStep) {
  return Select(doc, releaseStep, [buildCode](const BuildCodeEntry& e) { return e.buildCode == buildCode; });
}

void BuildCodeJson::Upsert(const std::shared_ptr<BuildCodeDoc>& doc, int buildCode,
                           const std::optional<std::string>& releaseStep, int dataVersion, int dllRevision) {
  if (!doc) throw Sys::ArgumentNullException("doc");
  if (!doc->entries) throw Sys::ArgumentNullException("doc.entries");
  for (auto& entry : *doc->entries) {
    // The steps are compared as optionals: a null step matches only a null step, not an empty one.
    // Only the first match is updated, and its dllBuildCode stays as it was.
    if (entry && entry->buildCode == buildCode && entry->releaseStep == releaseStep) {
      entry->dataVersion = dataVersion;
      entry->dllRevision = dllRevision;
      return;
    }
  }
  auto added = std::make_shared<BuildCodeEntry>();
  added->buildCode = buildCode;
  added->releaseStep = releaseStep;
  added->dataVersion = dataVersion;
  added->dllRevision = dllRevision;
  doc->entries->push_back(std::move(added));
}

std::string BuildCodeJson::ToJson(const BuildCodeDoc& doc) { return Tovra::JsonUtility::ToJson(doc); }
