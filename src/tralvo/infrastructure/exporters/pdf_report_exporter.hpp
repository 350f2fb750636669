#pragma once

// The PDF report of one project: title block, summary, quadrant map, score
// table and strategy lists on A4 pages with a footer on each.

#include <filesystem>

#include "tralvo/config/settings.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/domain/value_objects.hpp"

namespace tralvo::infrastructure::exporters {

// Writes the report of `project` and its `result` and returns the path
// written: `path` with its name made to end in ".pdf". Missing folders above
// it are created. The report is dated by `clock` in local time.
//
// The file appears only once the whole report is laid out: it is written to
// a temporary file beside the target and renamed over it, so a failure
// leaves no partial file and an earlier report of that name unchanged. A
// symbolic link at the path is followed: the report replaces the file the
// link names, in that file's folder, and the link stays. An existing report
// that the user may not write is refused with the permission error before
// anything is written, as the CSV exports refuse it.
// Layout failures throw AppError, a score whose factor the project lacks
// NotFoundError, and file-system failures std::filesystem::filesystem_error.
std::filesystem::path export_report_pdf(
    const std::filesystem::path& path, const domain::Project& project,
    const domain::SwotResult& result, const config::Clock& clock = std::chrono::system_clock::now);

}  // namespace tralvo::infrastructure::exporters
