#pragma once

// The five CSV tables the user can export: the factor list, one expert's
// assessments, the expert comparison, the result with its summary and the
// strategy lists. Each builds its whole table first, writes it in the common
// form of csv_writer.hpp (numbers with four decimals and a decimal comma),
// logs one line and returns the path written, whose name ends in ".csv".
// File-system failures pass unchanged as std::filesystem::filesystem_error.

#include <filesystem>
#include <span>

#include "tralvo/application/dto.hpp"
#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/domain/value_objects.hpp"

namespace tralvo::infrastructure::exporters {

// kode, kategori, faktor, deskripsi, tindakan: one row per factor in the
// project's list order.
std::filesystem::path export_factors_csv(const std::filesystem::path& path,
                                         const domain::Project& project);

// kode, kategori, faktor, bobot, rating: every factor, by category (S, W, O,
// T) and position, with empty number cells where the expert has no
// assessment.
std::filesystem::path export_assessments_csv(const std::filesystem::path& path,
                                             const domain::Project& project,
                                             const domain::Expert& expert);

// kode, kategori, faktor, one rating column per expert record, bobot, rating,
// skor: one row per comparison row, an empty cell where the expert gave no
// rating.
std::filesystem::path export_comparison_csv(const std::filesystem::path& path,
                                            std::span<const application::ExpertDTO> experts,
                                            std::span<const application::ComparisonRowDTO> rows);

// kode, kategori, faktor, bobot, rating, skor: one row per score, then an
// empty row and the summary block (totals, IFAS, EFAS, X, Y, quadrant, main
// strategy). A score whose factor is not in the project throws the project's
// NotFoundError before anything is written.
std::filesystem::path export_result_csv(const std::filesystem::path& path,
                                        const domain::Project& project,
                                        const domain::SwotResult& result);

// sel, strategi: the strategy texts of the cells SO, WO, ST, WT in order,
// each row labelled with its cell.
std::filesystem::path export_strategies_csv(const std::filesystem::path& path,
                                            const domain::Project& project);

}  // namespace tralvo::infrastructure::exporters
