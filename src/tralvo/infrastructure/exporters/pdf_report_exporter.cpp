/*
 * Runs one export from start to end: settle the target, render the whole PDF into memory, write
 * it, log it. A layout error therefore throws before write_export() is reached, and the log line
 * is written only after a successful write.
 */
#include "tralvo/infrastructure/exporters/pdf_report_exporter.hpp"

#include <string>

#include "tralvo/infrastructure/exporters/export_file.hpp"
#include "tralvo/infrastructure/exporters/file_names.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_document.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_layout.hpp"
#include "tralvo/infrastructure/pdf/pdf_document.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/utils/logging_config.hpp"

namespace tralvo::infrastructure::exporters {
namespace {

namespace fs = std::filesystem;

const utils::Logger& logger() {
    // Looked up on the first call and kept; initialisation of a local static is thread-safe.
    static const utils::Logger& instance =
        utils::get_logger("tralvo.infrastructure.exporters.pdf_report_exporter");
    return instance;
}

}  // namespace

fs::path export_report_pdf(const fs::path& path, const domain::Project& project,
                           const domain::SwotResult& result, const config::Clock& clock) {
    // Settled ahead of the layout work, so a path refused here costs no rendering. From here on
    // `target`, not `path`, is written, logged and returned.
    const fs::path target = export_target(path, ".pdf");

    // The clock is read once per export, and this one time is handed down to the title block.
    const std::tm created = platform::local_time(std::chrono::system_clock::to_time_t(clock()));
    const std::string bytes =
        pdf::render_pdf(pdf_report::report_story(project, result, created), pdf_report::PAGE,
                        pdf_report::report_info(project), pdf_report::footer);
    write_export(target, bytes);

    logger().info("Laporan PDF proyek '{}' diekspor ke {}", project.name, display_path(target));
    return target;
}

}  // namespace tralvo::infrastructure::exporters
