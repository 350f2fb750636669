#pragma once

// The three calculation settings of a project as form fields: one combo per
// setting (rating scale, aggregation method, weight input mode), whose
// options are every member's code and label in declaration order and which
// starts on the member whose code it is given. The dashboard's project form
// and the settings page's form both end in these, and turn the answers back
// into members with settings_from.
//
//   std::vector<FieldSpec> fields = setting_fields(SettingCodes::of(summary));
//   ...
//   const ProjectSettings s = settings_from(values);   // EnumLookupError for a foreign code
//   service().update_project({.name = summary.name, .description = summary.description,
//                             .rating_scale = s.rating_scale, ...});

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "tralvo/application/dto.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/dialogs/form_dialog.hpp"

namespace tralvo::presentation {

// One combo option per member: its code as the value, its label as the text.
template <domain::DomainEnum E, std::size_t N>
std::vector<FieldOption> enum_options(const std::array<E, N>& members) {
    std::vector<FieldOption> options;
    options.reserve(N);
    for (const E member : members)
        options.push_back({std::string(domain::code(member)), std::string(domain::label(member))});
    return options;
}

// The codes the three combos start on; by default those of a new project
// (1-4, aritmatik, relatif).
struct SettingCodes {
    std::string rating_scale = std::string(domain::code(domain::RatingScale::SKALA_1_4));
    std::string aggregation_method =
        std::string(domain::code(domain::AggregationMethod::ARITMATIK));
    std::string weight_input_mode = std::string(domain::code(domain::WeightInputMode::RELATIF));

    // The project's own codes.
    static SettingCodes of(const application::ProjectSummaryDTO& summary);
};

// The fields "rating_scale" ("Skala penilaian"), "aggregation_method"
// ("Metode agregasi") and "weight_input_mode" ("Mode input bobot"), in this
// order, none required, none with a hint.
std::vector<FieldSpec> setting_fields(const SettingCodes& preset = {});

struct ProjectSettings {
    domain::RatingScale rating_scale;
    domain::AggregationMethod aggregation_method;
    domain::WeightInputMode weight_input_mode;
};

// The members named by the answers of setting_fields, converted in field
// order; EnumLookupError for the first code that names no member.
ProjectSettings settings_from(const FormValues& values);

}  // namespace tralvo::presentation
