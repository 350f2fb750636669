#pragma once

// The error family of everything the program reports to its user. The text
// of an error is what the user interface shows.

#include <stdexcept>
#include <string>

namespace tralvo::domain {

// An operation that cannot be carried out, with an Indonesian text.
class AppError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Input that breaks a domain rule. The text is `field`, ": ", `message`.
class ValidationError : public AppError {
  public:
    ValidationError(std::string field, std::string message);

    const std::string& field() const noexcept { return field_; }
    const std::string& message() const noexcept { return message_; }

  private:
    std::string field_;
    std::string message_;
};

// A requested entity that does not exist.
class NotFoundError : public AppError {
  public:
    using AppError::AppError;
};

}  // namespace tralvo::domain
