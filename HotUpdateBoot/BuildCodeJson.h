// The build-code document: which code revision and data version each application
// package runs, per release step. The boot reads it (IsJson, Parse, SelectByStep);
// release tools write it (SelectEntry, Upsert, ToJson).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Tovra/JsonUtility.h"

class BuildCodeEntry {
 public:
  int buildCode = 0;
  std::optional<std::string> releaseStep;
  int dataVersion = 0;
  int dllRevision = 0;
  // When above 0 and not the package's own build code: the build code whose revision folders hold the code.
  int dllBuildCode = 0;

  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(BuildCodeEntry, buildCode), TOVRA_FIELD(BuildCodeEntry, releaseStep),
                      TOVRA_FIELD(BuildCodeEntry, dataVersion), TOVRA_FIELD(BuildCodeEntry, dllRevision),
                      TOVRA_FIELD(BuildCodeEntry, dllBuildCode)};
  }
};

using BuildCodeEntryList = std::vector<std::shared_ptr<BuildCodeEntry>>;

class BuildCodeDoc {
 public:
  // Entries in document order; an entry may be null. Null only when a document said so.
  std::shared_ptr<BuildCodeEntryList> entries = std::make_shared<BuildCodeEntryList>();

  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(BuildCodeDoc, entries)}; }
};

class BuildCodeJson {
 public:
  // True when the first character that is not Unicode white space is '{'.
  static bool IsJson(const std::optional<std::string>& text);
  // Never null: a document that is not JSON, or that cannot be mapped (logged as
  // "[BuildCodeJson] Parse 실패: <message>"), gives a new empty document.
  static std::shared_ptr<BuildCodeDoc> Parse(const std::optional<std::string>& json);
  // The first entry with that release step; else (also for an empty step) the first present entry.
  static std::shared_ptr<BuildCodeEntry> SelectByStep(const std::shared_ptr<BuildCodeDoc>& doc,
                                                      const std::optional<std::string>& releaseStep);
  // The same selection among the entries of one build code only.
  static std::shared_ptr<BuildCodeEntry> SelectEntry(const std::shared_ptr<BuildCodeDoc>& doc, int buildCode,
                                                     const std::optional<std::string>& releaseStep);
  // Replaces data version and revision of the entry for (build code, step), or appends a new entry.
  // Raises ArgumentNullException when doc or its list is null.
  static void Upsert(const std::shared_ptr<BuildCodeDoc>& doc, int buildCode,
                     const std::optional<std::string>& releaseStep, int dataVersion, int dllRevision);
  // Compact JSON, keys in declaration order.
  static std::string ToJson(const BuildCodeDoc& doc);
};
