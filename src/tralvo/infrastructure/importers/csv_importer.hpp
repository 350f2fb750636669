#pragma once

// Factors and one expert's assessments read from CSV files: the program's
// own exports and files saved by a spreadsheet program (semicolons or tabs,
// decimal commas, column names in any case and spacing).

#include <filesystem>

#include "tralvo/application/dto.hpp"

namespace tralvo::infrastructure::importers {

// The factors of the file in file order, with the number of data rows passed
// over for a missing name or an unrecognised category. Throws
// ValidationError on the field "berkas" when the file cannot be read, is not
// UTF-8, has no name column or has no data row at all.
application::FactorImportResult read_factors_csv(const std::filesystem::path& path);

// The assessment rows of the file in file order, with the number passed over
// for an empty name, weight or rating or a number that cannot be read. The
// values are not checked against the domain's rules. Throws ValidationError
// on the field "berkas" like read_factors_csv, and also when the weight or
// the rating column is missing.
application::AssessmentImportResult read_assessments_csv(const std::filesystem::path& path);

}  // namespace tralvo::infrastructure::importers
