#pragma once

// What the project service needs of a calculator: a project in, its result
// out. SwotService is the one the program uses; tests put their own behind
// this interface.

#include "tralvo/domain/project.hpp"
#include "tralvo/domain/value_objects.hpp"

namespace tralvo::application {

class SwotCalculator {
  public:
    virtual ~SwotCalculator() = default;

    // The project's result, computed afresh; the project is only read.
    virtual domain::SwotResult calculate(const domain::Project& project) const = 0;
};

}  // namespace tralvo::application
