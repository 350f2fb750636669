#pragma once

// The common form of every exported CSV file: UTF-8 with a byte-order mark,
// comma-separated, minimal quoting, CR LF after every row.

#include <filesystem>
#include <string>
#include <vector>

namespace tralvo::infrastructure::exporters {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;

// Appends one row: cells joined by commas, a cell holding a comma, a double
// quote, CR or LF enclosed in double quotes with its quotes doubled, then
// CR LF. A line break inside a cell stays as it is. A row without cells is a
// bare CR LF; a row of one empty cell is written as "" so that it reads back
// as a cell.
void append_csv_row(std::string& out, const CsvRow& row);

// Writes `rows` to `path` with its name made to end in ".csv", creating the
// missing folders and truncating an existing file, and returns the path
// written. File-system failures throw std::filesystem::filesystem_error with
// the system's message; a failure while writing leaves a partial file.
std::filesystem::path write_rows(const std::filesystem::path& path, const CsvTable& rows);

}  // namespace tralvo::infrastructure::exporters
