#include "tralvo/infrastructure/exporters/csv_exporter.hpp"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/infrastructure/exporters/csv_writer.hpp"
#include "tralvo/infrastructure/exporters/file_names.hpp"
#include "tralvo/text/number_format.hpp"
#include "tralvo/utils/logging_config.hpp"

namespace tralvo::infrastructure::exporters {
namespace {

namespace fs = std::filesystem;
using domain::FactorCategory;

const utils::Logger& logger() {
    static const utils::Logger& instance =
        utils::get_logger("tralvo.infrastructure.exporters.csv_exporter");
    return instance;
}

// Every number in every table: four decimals, decimal comma.
std::string number(double value) {
    return text::format_decimal_comma4(value);
}

std::string text_of(std::string_view s) {
    return std::string(s);
}

// The label of each strategy cell in the strategy table, in the order of
// STRATEGY_CELLS.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kStrategyLabels{{
    {"SO", "SO — Agresif"},
    {"WO", "WO — Turn-around"},
    {"ST", "ST — Diversifikasi"},
    {"WT", "WT — Defensif"},
}};
static_assert(kStrategyLabels[0].first == domain::STRATEGY_CELLS[0] &&
              kStrategyLabels[1].first == domain::STRATEGY_CELLS[1] &&
              kStrategyLabels[2].first == domain::STRATEGY_CELLS[2] &&
              kStrategyLabels[3].first == domain::STRATEGY_CELLS[3]);

}  // namespace

fs::path export_factors_csv(const fs::path& path, const domain::Project& project) {
    CsvTable rows{{"kode", "kategori", "faktor", "deskripsi", "tindakan"}};
    rows.reserve(project.factors.size() + 1);
    for (const domain::Factor& factor : project.factors) {
        rows.push_back({text_of(domain::code(factor.category)),
                        text_of(domain::label(factor.category)), factor.name, factor.description,
                        factor.action});
    }
    const fs::path written = write_rows(path, rows);
    logger().info("Faktor proyek '{}' diekspor ke {}", project.name, display_path(written));
    return written;
}

fs::path export_assessments_csv(const fs::path& path, const domain::Project& project,
                                const domain::Expert& expert) {
    CsvTable rows{{"kode", "kategori", "faktor", "bobot", "rating"}};
    rows.reserve(project.factors.size() + 1);
    for (const FactorCategory category : domain::FACTOR_CATEGORIES) {
        for (const domain::Factor* factor : project.factors_by_category(category)) {
            CsvRow row{text_of(domain::code(category)), text_of(domain::label(category)),
                       factor->name, "", ""};
            if (const auto assessment = expert.assessment_for(factor->id)) {
                row[3] = number(assessment->weight());
                row[4] = number(assessment->rating());
            }
            rows.push_back(std::move(row));
        }
    }
    const fs::path written = write_rows(path, rows);
    logger().info("Penilaian '{}' proyek '{}' diekspor ke {}", expert.name, project.name,
                  display_path(written));
    return written;
}

fs::path export_comparison_csv(const fs::path& path,
                               std::span<const application::ExpertDTO> experts,
                               std::span<const application::ComparisonRowDTO> rows) {
    CsvRow header{"kode", "kategori", "faktor"};
    for (const application::ExpertDTO& expert : experts)
        header.push_back(expert.name);
    for (const char* column : {"bobot", "rating", "skor"})
        header.emplace_back(column);

    CsvTable table{std::move(header)};
    table.reserve(rows.size() + 1);
    std::unordered_map<std::string_view, double> ratings;
    for (const application::ComparisonRowDTO& row : rows) {
        ratings.clear();
        for (const application::ExpertAssessmentDTO& value : row.expert_values) {
            ratings.insert_or_assign(value.expert_id, value.rating);
        }
        CsvRow cells{row.category, row.category_label, row.factor_name};
        cells.reserve(experts.size() + 6);
        for (const application::ExpertDTO& expert : experts) {
            const auto rating = ratings.find(expert.id);
            cells.push_back(rating == ratings.end() ? std::string() : number(rating->second));
        }
        cells.push_back(number(row.weight));
        cells.push_back(number(row.rating));
        cells.push_back(number(row.score));
        table.push_back(std::move(cells));
    }
    const fs::path written = write_rows(path, table);
    logger().info("Perbandingan {} ahli diekspor ke {}", experts.size(), display_path(written));
    return written;
}

fs::path export_result_csv(const fs::path& path, const domain::Project& project,
                           const domain::SwotResult& result) {
    CsvTable rows{{"kode", "kategori", "faktor", "bobot", "rating", "skor"}};
    rows.reserve(result.scores().size() + 13);
    // The first factor of each identity, as the project's own lookup finds it.
    std::unordered_map<std::string_view, const domain::Factor*> factors;
    factors.reserve(project.factors.size());
    for (const domain::Factor& factor : project.factors)
        factors.emplace(factor.id, &factor);
    for (const domain::FactorScore& score : result.scores()) {
        const auto found = factors.find(score.factor_id());
        const domain::Factor& factor =
            found != factors.end() ? *found->second : project.find_factor(score.factor_id());
        rows.push_back({text_of(domain::code(factor.category)),
                        text_of(domain::label(factor.category)), factor.name,
                        number(score.weight()), number(score.rating()), number(score.score())});
    }
    rows.emplace_back();
    rows.push_back({"Ringkasan", "Nilai"});
    rows.push_back({"Total Kekuatan (ΣS)", number(result.total_strength())});
    rows.push_back({"Total Kelemahan (ΣW)", number(result.total_weakness())});
    rows.push_back({"Total Peluang (ΣO)", number(result.total_opportunity())});
    rows.push_back({"Total Ancaman (ΣT)", number(result.total_threat())});
    rows.push_back({"IFAS (ΣS+ΣW)", number(result.ifas())});
    rows.push_back({"EFAS (ΣO+ΣT)", number(result.efas())});
    rows.push_back({"X (ΣS−ΣW)", number(result.x())});
    rows.push_back({"Y (ΣO−ΣT)", number(result.y())});
    rows.push_back({"Kuadran", text_of(domain::label(result.quadrant()))});
    rows.push_back({"Strategi utama", text_of(domain::strategy(result.quadrant()))});

    const fs::path written = write_rows(path, rows);
    logger().info("Hasil proyek '{}' diekspor ke {}", project.name, display_path(written));
    return written;
}

fs::path export_strategies_csv(const fs::path& path, const domain::Project& project) {
    CsvTable rows{{"sel", "strategi"}};
    for (const auto& [cell, label] : kStrategyLabels) {
        const std::vector<std::string>* strategies = project.strategies.find(cell);
        if (strategies == nullptr) continue;
        for (const std::string& strategy : *strategies)
            rows.push_back({text_of(label), strategy});
    }
    const fs::path written = write_rows(path, rows);
    logger().info("Strategi proyek '{}' diekspor ke {}", project.name, display_path(written));
    return written;
}

}  // namespace tralvo::infrastructure::exporters
