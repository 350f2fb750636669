#pragma once

// The public names of the application layer in one place: the display
// records, the storage port and the two services. The import records and
// ImportOutcomeDTO are in dto.hpp, the sample project in sample_data.hpp.

#include "tralvo/application/dto.hpp"
#include "tralvo/application/ports.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/application/services/swot_service.hpp"
