#pragma once

// The CSV readers of the import: read_factors_csv and read_assessments_csv.

#include "tralvo/infrastructure/importers/csv_importer.hpp"
