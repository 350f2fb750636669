#pragma once

#include <stdexcept>

namespace tralvo::platform {

// A call into the operating system that failed, with a text for the log.
class OsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tralvo::platform
