// Sets the process's time zone (TZ, then tzset) for the scope's life, and puts
// back the one before.
//
//   ZoneScope zone("KST-9");  // nine hours ahead, no daylight time
//   zone.Set("UTC0");         // another zone within the same scope
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) : had_(std::getenv("TZ") != nullptr), saved_(had_ ? std::getenv("TZ") : "") {
    Set(zone);
  }
  ~ZoneScope() {
    if (had_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

  void Set(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  bool had_;
  std::string saved_;
};
