#pragma once

// A made-up project for the benchmarks: `factors` factors across the four
// categories and `experts` experts who assessed every one of them, with
// varied weights and ratings and one strategy. Its identities start with
// "p<p>", so that projects of one working folder differ.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/project.hpp"

namespace tralvo::bench {

inline domain::Project generated_project(int p, int factors = 200, int experts = 25) {
    const std::string id = "p" + std::to_string(p);
    std::vector<domain::Factor> made_factors;
    for (int f = 0; f < factors; ++f)
        made_factors.emplace_back(id + "f" + std::to_string(f),
                                  domain::FACTOR_CATEGORIES[static_cast<std::size_t>(f % 4)],
                                  "Faktor nomor " + std::to_string(f) + " dari proyek " + id,
                                  "Uraian singkat tentang faktor ini dan dampaknya",
                                  "Tindakan yang direncanakan", f / 4);
    std::vector<domain::Expert> made_experts;
    for (int e = 0; e < experts; ++e) {
        domain::Expert expert(id + "e" + std::to_string(e), "Ahli " + std::to_string(e),
                              1.0 + e % 4 * 0.25, "0812-0000-" + std::to_string(e),
                              "ahli" + std::to_string(e) + "@contoh.id", "");
        for (int f = 0; f < factors; ++f)
            expert.set_assessment(made_factors[static_cast<std::size_t>(f)].id,
                                  0.1 + (f * 7 + e) % 13 / 10.0, 1.0 + (f + e) % 7 * 0.5);
        made_experts.push_back(std::move(expert));
    }
    return domain::Project(id, "Proyek " + std::to_string(p), "Proyek buatan untuk pengukuran",
                           domain::RatingScale::SKALA_1_4, domain::AggregationMethod::TERBOBOT,
                           domain::WeightInputMode::RELATIF, std::move(made_factors),
                           std::move(made_experts), {{"SO", {"Strategi agresif"}}});
}

}  // namespace tralvo::bench
