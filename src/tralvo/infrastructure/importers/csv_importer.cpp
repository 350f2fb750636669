/*
 * Turns a CSV file into factor or assessment rows and counts the data rows it cannot use. Both
 * readers take the same path: load the text, open a table over it, check the required columns,
 * then pull records until none is left. A missing column or a file without data rows ends the
 * import with an exception, whereas an unusable row only adds to the skipped count.
 */
#include "tralvo/infrastructure/importers/csv_importer.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/exporters/file_names.hpp"
#include "tralvo/infrastructure/importers/csv_import_steps.hpp"
#include "tralvo/utils/logging_config.hpp"

namespace tralvo::infrastructure::importers {
namespace {

using application::AssessmentImportResult;
using application::AssessmentInput;
using application::FactorImportResult;
using detail::HeaderMap;

const utils::Logger& logger() {
    // Looked up on the first call and kept for later ones.
    static const utils::Logger& instance =
        utils::get_logger("tralvo.infrastructure.importers.csv_importer");
    return instance;
}

[[noreturn]] void fail(std::string message) {
    throw domain::ValidationError("berkas", std::move(message));
}

// Runs before the first data record is read: without the column, value() would give "" for each
// row and the whole file would merely count as skipped.
void require_column(const HeaderMap& header_map, detail::ColumnKeys keys, std::string_view column) {
    if (!detail::has_any(header_map, keys)) {
        fail("kolom '" + std::string(column) + "' tidak ditemukan pada berkas CSV");
    }
}

// Fails only when both counts are zero: 0 taken with 3 skipped passes, and the caller gets no rows
// and the count 3.
void require_data(std::size_t taken, std::int64_t skipped) {
    if (taken == 0 && skipped == 0) fail("tidak ada baris data yang dapat diimpor");
}

}  // namespace

FactorImportResult read_factors_csv(const std::filesystem::path& path) {
    // The reader holds views into this text, so the text is declared first and outlives it.
    const std::string text = detail::read_import_text(path);
    CsvTableReader reader = detail::open_reader(text);
    const HeaderMap header_map = detail::header_map(reader.header());
    require_column(header_map, detail::kNameColumns, "Faktor");

    const detail::FactorColumns columns = detail::factor_columns(reader, header_map);
    FactorImportResult result;
    while (const CsvRecord* raw = reader.next()) {
        if (auto factor = detail::parse_row(*raw, columns)) {
            result.rows.push_back(std::move(*factor));
        } else {
            ++result.skipped;
        }
    }
    require_data(result.rows.size(), result.skipped);
    logger().info("Impor faktor dari {}: {} baris valid, {} dilewati.",
                  exporters::display_path(path), result.rows.size(), result.skipped);
    return result;
}

AssessmentImportResult read_assessments_csv(const std::filesystem::path& path) {
    const std::string text = detail::read_import_text(path);
    CsvTableReader reader = detail::open_reader(text);
    const HeaderMap header_map = detail::header_map(reader.header());
    require_column(header_map, detail::kNameColumns, "Faktor");
    require_column(header_map, detail::kWeightColumns, "Bobot");
    require_column(header_map, detail::kRatingColumns, "Rating");

    const detail::Column name_column =
        detail::find_column(reader, header_map, detail::kNameColumns);
    const detail::Column weight_column =
        detail::find_column(reader, header_map, detail::kWeightColumns);
    const detail::Column rating_column =
        detail::find_column(reader, header_map, detail::kRatingColumns);
    AssessmentImportResult result;
    while (const CsvRecord* raw = reader.next()) {
        // These views point into the text or the record's buffer and hold only until the next
        // reader.next(), so the name is copied when the row is stored.
        const std::string_view name = detail::value(*raw, name_column);
        const std::string_view weight_text = detail::value(*raw, weight_column);
        const std::string_view rating_text = detail::value(*raw, rating_column);
        if (name.empty() || weight_text.empty() || rating_text.empty()) {
            ++result.skipped;
            continue;
        }
        const auto weight = detail::parse_number(weight_text);
        // The rating is parsed only once the weight has been; a row with both unreadable still
        // counts as one skip.
        const auto rating = weight ? detail::parse_number(rating_text) : std::nullopt;
        if (!weight || !rating) {
            ++result.skipped;
            continue;
        }
        result.rows.push_back(AssessmentInput{std::string(name), *weight, *rating});
    }
    require_data(result.rows.size(), result.skipped);
    logger().info("Impor penilaian dari {}: {} baris valid, {} dilewati.",
                  exporters::display_path(path), result.rows.size(), result.skipped);
    return result;
}

}  // namespace tralvo::infrastructure::importers
