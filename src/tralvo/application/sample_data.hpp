#pragma once

// The demonstration project: twelve factors (three per category), two
// experts who assessed every factor, and two strategy texts per matrix cell.

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <tuple>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/project.hpp"

namespace tralvo::application {

// The name carries an em dash (U+2014) with a blank on each side.
inline constexpr std::string_view SAMPLE_NAME = "Contoh — Analisis SWOT (Data Contoh)";
inline constexpr std::string_view SAMPLE_DESCRIPTION =
    "Proyek contoh berisi 12 faktor, 2 ahli, dan rumusan strategi untuk memperlihatkan cara "
    "kerja aplikasi. Silakan disunting atau dihapus.";

struct SampleFactor {
    std::string_view name;
    std::string_view description;
    std::string_view action;
};

struct SampleCategory {
    domain::FactorCategory category;
    std::array<SampleFactor, 3> factors;
};

// In creation order: strengths, weaknesses, opportunities, threats.
extern const std::array<SampleCategory, 4> SAMPLE_FACTORS;

inline constexpr std::size_t SAMPLE_FACTOR_COUNT =
    std::tuple_size_v<decltype(SAMPLE_FACTORS)> *
    std::tuple_size_v<decltype(SampleCategory::factors)>;

struct SampleExpert {
    std::string_view name;
    double weight;
    // One rating per factor, in the creation order of SAMPLE_FACTORS.
    std::array<double, SAMPLE_FACTOR_COUNT> ratings;
};

extern const std::array<SampleExpert, 2> SAMPLE_EXPERTS;

struct SampleStrategyCell {
    std::string_view cell;
    std::array<std::string_view, 2> texts;
};

// In the order SO, WO, ST, WT.
extern const std::array<SampleStrategyCell, 4> SAMPLE_STRATEGIES;

// Builds the sample through the service's public operations, as the pages
// would, so it passes the same checks and is saved after every step (47
// saves). Returns the new project, which is then the active one. Nothing is
// undone when a step fails.
std::shared_ptr<const domain::Project> create_sample_project(ProjectService& service);

}  // namespace tralvo::application
