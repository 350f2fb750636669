/*
 * Turns projects, one expert's assessments, comparison rows and results into CSV tables. Each
 * exporter gathers its rows in a CsvFile, calls write once, and then logs, so an exception on the
 * way leaves no success line. The assessment and result tables pair records with factors by list
 * position first and fall back to an identity lookup where the two orders differ. The data passed
 * in is only read, and the helper tables hold pointers or views into it.
 */
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/ordered_map.hpp"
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
    // The logger is looked up once, on the first call, and the reference is kept for later ones.
    static const utils::Logger& instance =
        utils::get_logger("tralvo.infrastructure.exporters.csv_exporter");
    return instance;
}

// Every number in every table: four decimals, decimal comma.
std::string number(double value) {
    return text::format_decimal_comma4(value);
}

// The label of each strategy cell in the strategy table, in the order of
// STRATEGY_CELLS.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kStrategyLabels{{
    {"SO", "SO — Agresif"},
    {"WO", "WO — Turn-around"},
    {"ST", "ST — Diversifikasi"},
    {"WT", "WT — Defensif"},
}};
// Ties the labels to the shared cell codes at compile time: renaming or reordering one of these
// cells without changing the table above stops the build.
static_assert(kStrategyLabels[0].first == domain::STRATEGY_CELLS[0] &&
              kStrategyLabels[1].first == domain::STRATEGY_CELLS[1] &&
              kStrategyLabels[2].first == domain::STRATEGY_CELLS[2] &&
              kStrategyLabels[3].first == domain::STRATEGY_CELLS[3]);

// The expert's assessment of each factor, by the factor's position in the
// project's list, nullptr where there is none. The assessments are mostly
// stored in the list's order, so they are walked alongside it, and looked up
// by identity only where the two orders part.
std::vector<const domain::Assessment*> assessments_by_position(const domain::Project& project,
                                                               const domain::Expert& expert) {
    // The result has one slot per factor and points into the expert's own map, so it must not
    // outlive the expert or a change to the assessments.
    std::vector<const domain::Assessment*> found(project.factors.size(), nullptr);
    auto next = expert.assessments.begin();
    for (std::size_t i = 0; i < project.factors.size(); ++i) {
        const std::string& id = project.factors[i].id;
        // The cursor moves only on a match. With factors A, B, C and assessments A, C, A matches,
        // B finds nothing while the cursor waits on C, and C then matches without a lookup.
        if (next != expert.assessments.end() && next->first == id) {
            found[i] = &next->second;
            ++next;
        } else {
            // Also serves a factor whose identity repeats an earlier one: the cursor has already
            // passed the entry, and the lookup finds the same assessment again.
            found[i] = expert.assessments.find(id);
        }
    }
    return found;
}

}  // namespace

fs::path export_factors_csv(const fs::path& path, const domain::Project& project) {
    CsvFile file;
    // Only a size estimate; longer rows still fit because the text grows as needed.
    file.reserve(project.factors.size() * 64);
    file.row({"kode", "kategori", "faktor", "deskripsi", "tindakan"});
    for (const domain::Factor& factor : project.factors) {
        file.row({domain::code(factor.category), domain::label(factor.category), factor.name,
                  factor.description, factor.action});
    }
    const fs::path written = file.write(path);
    // Logs and returns the path from write rather than the argument, because the suffix rule may
    // have changed the name.
    logger().info("Faktor proyek '{}' diekspor ke {}", project.name, display_path(written));
    return written;
}

fs::path export_assessments_csv(const fs::path& path, const domain::Project& project,
                                const domain::Expert& expert) {
    CsvFile file;
    file.reserve(project.factors.size() * 48);
    file.row({"kode", "kategori", "faktor", "bobot", "rating"});
    const std::vector<const domain::Assessment*> assessments =
        assessments_by_position(project, expert);
    for (const FactorCategory category : domain::FACTOR_CATEGORIES) {
        for (const domain::Factor* factor : project.factors_by_category(category)) {
            // The category lists point into project.factors, so subtracting the start of that list
            // gives the factor's position: a pointer to the third factor gives 2. This holds only
            // while the list is neither changed nor copied between the two steps.
            const domain::Assessment* assessment =
                assessments[static_cast<std::size_t>(factor - project.factors.data())];
            // A missing assessment leaves the cell empty, which keeps it distinct from a real
            // zero, written as 0,0000.
            const std::string weight = assessment ? number(assessment->weight()) : std::string();
            const std::string rating = assessment ? number(assessment->rating()) : std::string();
            file.row(
                {domain::code(category), domain::label(category), factor->name, weight, rating});
        }
    }
    const fs::path written = file.write(path);
    logger().info("Penilaian '{}' proyek '{}' diekspor ke {}", expert.name, project.name,
                  display_path(written));
    return written;
}

fs::path export_comparison_csv(const fs::path& path,
                               std::span<const application::ExpertDTO> experts,
                               std::span<const application::ComparisonRowDTO> rows) {
    // The header is built at run time because its width depends on the experts: two experts give 3
    // + 2 + 3 = 8 columns. The rows below must add their cells in the same order.
    CsvRow header{"kode", "kategori", "faktor"};
    for (const application::ExpertDTO& expert : experts)
        header.push_back(expert.name);
    for (const char* column : {"bobot", "rating", "skor"})
        header.emplace_back(column);

    CsvFile file;
    file.row(header);
    // The keys are views of the identities held in the rows, so no text is copied; the map and the
    // cell list are reused from row to row.
    std::unordered_map<std::string_view, double> ratings;
    CsvRow cells;
    for (const application::ComparisonRowDTO& row : rows) {
        ratings.clear();
        for (const application::ExpertAssessmentDTO& value : row.expert_values) {
            // If a row holds several values for one expert, the last one is kept.
            ratings.insert_or_assign(value.expert_id, value.rating);
        }
        cells.assign({row.category, row.category_label, row.factor_name});
        // Walking the experts, not the row's values, keeps each rating under its own header; a
        // value whose expert is not listed gets no column.
        for (const application::ExpertDTO& expert : experts) {
            const auto rating = ratings.find(expert.id);
            cells.push_back(rating == ratings.end() ? std::string() : number(rating->second));
        }
        cells.push_back(number(row.weight));
        cells.push_back(number(row.rating));
        cells.push_back(number(row.score));
        file.row(cells);
    }
    const fs::path written = file.write(path);
    logger().info("Perbandingan {} ahli diekspor ke {}", experts.size(), display_path(written));
    return written;
}

fs::path export_result_csv(const fs::path& path, const domain::Project& project,
                           const domain::SwotResult& result) {
    CsvFile file;
    file.reserve(result.scores().size() * 64);
    file.row({"kode", "kategori", "faktor", "bobot", "rating", "skor"});
    // The first factor of each identity, as the project's own lookup finds
    // it: by identity, and for each factor in the list. The scores come in
    // the list's order, so the second mostly serves.
    const std::vector<domain::Factor>& listed = project.factors;
    domain::OrderedMap<const domain::Factor*> first_by_id;
    first_by_id.reserve(listed.size());
    std::vector<const domain::Factor*> first_of(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // An identity not seen before yields a null pointer, so only its first factor is stored.
        // For identities A, B, A, the third entry of first_of points to the first factor, not the
        // third.
        const domain::Factor*& first = first_by_id[listed[i].id];
        if (first == nullptr) first = &listed[i];
        first_of[i] = first;
    }
    for (std::size_t i = 0; i < result.scores().size(); ++i) {
        const domain::FactorScore& score = result.scores()[i];
        const domain::Factor* found = nullptr;
        // The bounds test comes first because the result may hold more scores than the project has
        // factors, for instance after a factor was removed.
        if (i < listed.size() && listed[i].id == score.factor_id()) {
            found = first_of[i];
        } else if (const domain::Factor* const* by_id = first_by_id.find(score.factor_id())) {
            found = *by_id;
        }
        // The map holds every listed identity, so find_factor is reached only for an unknown one
        // and serves to raise the project's own error.
        const domain::Factor& factor =
            found != nullptr ? *found : project.find_factor(score.factor_id());
        file.row({domain::code(factor.category), domain::label(factor.category), factor.name,
                  number(score.weight()), number(score.rating()), number(score.score())});
    }
    file.row({});  // an empty line before the summary
    // The summary values come from the result itself, not from adding up the four-decimal cells
    // above, so rounding in the rows does not carry into them.
    file.row({"Ringkasan", "Nilai"});
    file.row({"Total Kekuatan (ΣS)", number(result.total_strength())});
    file.row({"Total Kelemahan (ΣW)", number(result.total_weakness())});
    file.row({"Total Peluang (ΣO)", number(result.total_opportunity())});
    file.row({"Total Ancaman (ΣT)", number(result.total_threat())});
    file.row({"IFAS (ΣS+ΣW)", number(result.ifas())});
    file.row({"EFAS (ΣO+ΣT)", number(result.efas())});
    file.row({"X (ΣS−ΣW)", number(result.x())});
    file.row({"Y (ΣO−ΣT)", number(result.y())});
    file.row({"Kuadran", domain::label(result.quadrant())});
    file.row({"Strategi utama", domain::strategy(result.quadrant())});

    const fs::path written = file.write(path);
    logger().info("Hasil proyek '{}' diekspor ke {}", project.name, display_path(written));
    return written;
}

fs::path export_strategies_csv(const fs::path& path, const domain::Project& project) {
    CsvFile file;
    file.row({"sel", "strategi"});
    for (const auto& [cell, label] : kStrategyLabels) {
        const std::vector<std::string>* strategies = project.strategies.find(cell);
        // The strategies can be changed after construction, so a cell may be absent; it is
        // skipped, and a cell with an empty list likewise adds no row.
        if (strategies == nullptr) continue;
        // The label is repeated for every text: two texts under SO give two rows that both start
        // with "SO — Agresif".
        for (const std::string& strategy : *strategies)
            file.row({label, strategy});
    }
    const fs::path written = file.write(path);
    logger().info("Strategi proyek '{}' diekspor ke {}", project.name, display_path(written));
    return written;
}

}  // namespace tralvo::infrastructure::exporters
