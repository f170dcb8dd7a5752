// Runs a block under another LC_NUMERIC and puts the previous one back.
#pragma once

#include <clocale>
#include <string>

namespace testsupport {

class NumericLocale {
 public:
  // ok() tells whether the locale exists on this machine.
  explicit NumericLocale(const char* name) : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    ok_ = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

// The Spanish locale, whose decimal separator is the comma.
inline constexpr const char* kLocaleComa = "es_ES.UTF-8";

}  // namespace testsupport
