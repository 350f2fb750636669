/*
 * Joins the field and message into the base class's text before both strings are moved into the
 * fields.
 */
#include "tralvo/domain/exceptions.hpp"

#include <utility>

namespace tralvo::domain {

ValidationError::ValidationError(std::string field, std::string message)
    : AppError(field + ": " + message), field_(std::move(field)), message_(std::move(message)) {}

}  // namespace tralvo::domain
