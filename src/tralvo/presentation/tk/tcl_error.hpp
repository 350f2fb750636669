#pragma once

// A Tcl command that returned TCL_ERROR, as a C++ exception.

#include <stdexcept>
#include <string>
#include <utility>

namespace tralvo::presentation::tk {

// Carries Tcl's own message (what()) and its errorInfo trace. It is neither an
// AppError nor a file-system error.
class TclError : public std::runtime_error {
  public:
    explicit TclError(const std::string& message, std::string error_info = {})
        : std::runtime_error(message), error_info_(std::move(error_info)) {}

    std::string message() const { return what(); }
    const std::string& error_info() const noexcept { return error_info_; }

  private:
    std::string error_info_;
};

}  // namespace tralvo::presentation::tk
