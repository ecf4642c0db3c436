// An environment variable set for a test's life, and put back as it was after it.
#pragma once

#include <stdlib.h>

#include <string>

namespace test_env {

class StEnv {
 public:
  StEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~StEnv() {
    if (had_) setenv(name_, saved_.c_str(), 1);
    else unsetenv(name_);
  }
  StEnv(const StEnv&) = delete;
  StEnv& operator=(const StEnv&) = delete;

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

}  // namespace test_env
