/*
 * Carries the three calculation settings from a project summary into form fields and from the
 * form's answers into domain enums. Both directions work with codes, under the keys
 * "rating_scale", "aggregation_method" and "weight_input_mode". These keys link setting_fields()
 * to settings_from(), so a key renamed in one has to be renamed in the other.
 */
#include "tralvo/presentation/views/setting_fields.hpp"

namespace tralvo::presentation {

SettingCodes SettingCodes::of(const application::ProjectSummaryDTO& summary) {
    // The members ending in _value supply the codes; the settings page shows the ones without that
    // ending as text, so the two sets are not interchangeable.
    return {.rating_scale = summary.rating_scale_value,
            .aggregation_method = summary.aggregation_method_value,
            .weight_input_mode = summary.weight_input_mode_value};
}

std::vector<FieldSpec> setting_fields(const SettingCodes& preset) {
    return {{.key = "rating_scale",
             .label = "Skala penilaian",
             .kind = FieldKind::Combo,
             .value = preset.rating_scale,
             .options = enum_options(domain::RATING_SCALES)},
            {.key = "aggregation_method",
             .label = "Metode agregasi",
             .kind = FieldKind::Combo,
             .value = preset.aggregation_method,
             .options = enum_options(domain::AGGREGATION_METHODS)},
            {.key = "weight_input_mode",
             .label = "Mode input bobot",
             .kind = FieldKind::Combo,
             .value = preset.weight_input_mode,
             .options = enum_options(domain::WEIGHT_INPUT_MODES)}};
}

ProjectSettings settings_from(const FormValues& values) {
    const auto rating_scale = domain::from_code<domain::RatingScale>(values.text("rating_scale"));
    const auto aggregation_method =
        domain::from_code<domain::AggregationMethod>(values.text("aggregation_method"));
    const auto weight_input_mode =
        domain::from_code<domain::WeightInputMode>(values.text("weight_input_mode"));
    return {rating_scale, aggregation_method, weight_input_mode};
}

}  // namespace tralvo::presentation
