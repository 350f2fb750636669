#pragma once

// The public names of the domain layer in one place.

#include "tralvo/domain/calculation.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/exceptions.hpp"
#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/factor.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/domain/value_objects.hpp"
