#include "tralvo/infrastructure/mappers.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/exceptions.hpp"
#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/factor.hpp"
#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/domain/value_objects.hpp"
#include "tralvo/text/number_parse.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure {
namespace {

using domain::Expert;
using domain::Factor;
using domain::Project;

// --- Writing ---------------------------------------------------------------

void write_factor(utils::JsonTextWriter& w, const Factor& factor) {
    w.begin_object();
    w.key("id");
    w.string(factor.id);
    w.key("category");
    w.string(domain::code(factor.category));
    w.key("name");
    w.string(factor.name);
    w.key("description");
    w.string(factor.description);
    w.key("action");
    w.string(factor.action);
    w.key("order");
    w.integer(factor.order);
    w.end_object();
}

void write_expert(utils::JsonTextWriter& w, const Expert& expert) {
    w.begin_object();
    w.key("id");
    w.string(expert.id);
    w.key("name");
    w.string(expert.name);
    w.key("weight");
    w.number(expert.weight);
    w.key("phone");
    w.string(expert.phone);
    w.key("email");
    w.string(expert.email);
    w.key("notes");
    w.string(expert.notes);
    w.key("assessments");
    w.begin_object();
    for (const auto& [factor_id, assessment] : expert.assessments) {
        w.key(factor_id);
        w.begin_object();
        w.key("weight");
        w.number(assessment.weight());
        w.key("rating");
        w.number(assessment.rating());
        w.end_object();
    }
    w.end_object();
    w.end_object();
}

// --- Reading rules -----------------------------------------------------------

using domain::Assessment;
using utils::JsonKind;
using utils::JsonValue;
using Member = std::optional<JsonValue>;

// The members `keys` of `data` (JsonValue::find_each()).
template <std::size_t N>
std::array<Member, N> members_of(const JsonValue& data,
                                 const std::array<std::string_view, N>& keys) {
    std::array<Member, N> found;
    data.find_each(keys, found);
    return found;
}

// How Python names the kind of a JSON value in its conversion errors.
std::string_view kind_name(const JsonValue& value) {
    return value.is_array() ? "list" : value.is_object() ? "dict" : "NoneType";
}

std::string in_quotes(std::string_view text) {
    std::string out = "'";
    out += text;
    out += '\'';
    return out;
}

// Absent: the empty text; anything else its text form.
std::string as_text(const Member& value) {
    return value ? utils::py_str(*value) : std::string();
}

// Absent or empty: the empty text; anything else its text form.
std::string as_optional_text(const Member& value) {
    return value && !utils::is_empty_value(*value) ? utils::py_str(*value) : std::string();
}

// The member whose code equals the value exactly; any other value, of any
// kind, gives `fallback`.
template <domain::DomainEnum E>
E as_enum(const Member& value, E fallback) {
    if (!value || !value->is_string()) return fallback;
    try {
        return domain::from_code<E>(value->string());
    } catch (const domain::EnumLookupError&) {
        return fallback;
    }
}

// A position within a category: absent or empty gives 0, true 1, numbers are
// truncated toward zero, and a text must spell a whole decimal number.
std::int64_t as_whole_number(const Member& value) {
    if (!value || utils::is_empty_value(*value)) return 0;
    switch (value->kind()) {
        case JsonKind::boolean:
            return 1;
        case JsonKind::unsigned_integer:
            throw ConversionError("int too large to convert: " +
                                  std::to_string(value->unsigned_integer()));
        case JsonKind::integer:
            return value->integer();
        case JsonKind::floating: {
            const double v = value->number();
            if (std::isnan(v)) throw ConversionError("cannot convert float NaN to integer");
            if (std::isinf(v)) throw ConversionError("cannot convert float infinity to integer");
            if (v < -0x1p63 || v >= 0x1p63) {
                throw ConversionError("int too large to convert: " + utils::py_str(*value));
            }
            return static_cast<std::int64_t>(std::trunc(v));
        }
        case JsonKind::string: {
            const std::string_view text = value->string();
            if (const auto n = text::py_int(text)) return *n;
            throw ConversionError("invalid literal for int() with base 10: " + in_quotes(text));
        }
        default:
            throw ConversionError(
                "int() argument must be a string, a bytes-like object or a real number, not " +
                in_quotes(kind_name(*value)));
    }
}

// An expertise weight: absent gives 1.0, empty 0.0, true 1.0, a number
// itself, and a text must spell a decimal number (or inf/nan, which the
// entity then refuses).
double as_expertise_weight(const Member& value) {
    if (!value) return 1.0;
    if (utils::is_empty_value(*value)) return 0.0;
    if (value->is_boolean()) return 1.0;
    if (value->is_number()) return value->number();
    if (value->is_string()) {
        const std::string_view text = value->string();
        if (const auto v = text::py_float(text)) return *v;
        throw ConversionError("could not convert string to float: " + in_quotes(text));
    }
    throw ConversionError("float() argument must be a string or a real number, not " +
                          in_quotes(kind_name(*value)));
}

// An assessment value as stored: absent gives 0, a number itself, and any
// other value nothing, which the Assessment check refuses.
domain::NumberInput as_raw_number(const Member& value) {
    if (!value) return 0.0;
    if (value->is_number()) return value->number();
    return std::nullopt;
}

// The value when it is an array or object of the wanted kind, else nothing:
// iterating it then gives no items.
Member of_kind(const Member& value, JsonKind kind) {
    return value && value->kind() == kind ? value : std::nullopt;
}

// --- Reading records ---------------------------------------------------------

Factor factor_from_dict(const JsonValue& data) {
    const auto [id_value, category_value, name_value, description_value, action_value,
                order_value] =
        members_of<6>(data, {"id", "category", "name", "description", "action", "order"});
    std::string id = as_text(id_value);
    const auto category = as_enum(category_value, domain::FactorCategory::STRENGTH);
    const std::string name = as_text(name_value);
    const std::string description = as_text(description_value);
    const std::string action = as_text(action_value);
    const std::int64_t order = as_whole_number(order_value);
    return Factor(std::move(id), category, name, description, action, order);
}

Assessment assessment_from_dict(const JsonValue& entry) {
    const auto [weight, rating] = members_of<2>(entry, {"weight", "rating"});
    return Assessment(as_raw_number(weight), as_raw_number(rating));
}

// Whether an object names a key twice.
bool has_repeated_key(const JsonValue& object) {
    std::size_t written = 0;
    for ([[maybe_unused]] const auto& member : object.members_as_written())
        ++written;
    return object.size() != written;
}

// An expert's assessments: the members that are objects, each key once at
// its first place with its later entry. A stored expert names each factor
// once and holds nothing but entries, and is read in one pass straight into
// the map. Any other object (a key given twice, a member that is no entry)
// is read by its resolved members instead, so that the later of two equal
// keys counts whatever it holds, and an earlier entry that it replaces
// cannot fail the read.
domain::AssessmentMap assessments_from_dict(const Member& value) {
    domain::AssessmentMap assessments;
    if (!value || !value->is_object()) return assessments;
    assessments.reserve(value->size_as_written());
    std::size_t written = 0;
    bool straight = true;
    try {
        for (const auto& [factor_id, entry] : value->members_as_written()) {
            ++written;
            if (!entry.is_object()) {
                straight = false;
                break;
            }
            assessments.insert_or_assign(factor_id, assessment_from_dict(entry));
        }
    } catch (const domain::ValidationError&) {
        if (!has_repeated_key(*value)) throw;
        straight = false;
    }
    if (straight && assessments.size() == written) return assessments;

    domain::AssessmentMap resolved;
    for (const auto& [factor_id, entry] : value->members()) {
        if (entry.is_object()) resolved.insert_or_assign(factor_id, assessment_from_dict(entry));
    }
    return resolved;
}

Expert expert_from_dict(const JsonValue& data) {
    const auto [id_value, name_value, weight_value, phone_value, email_value, notes_value,
                assessments_value] =
        members_of<7>(data, {"id", "name", "weight", "phone", "email", "notes", "assessments"});
    domain::AssessmentMap assessments = assessments_from_dict(assessments_value);
    std::string id = as_text(id_value);
    const std::string name = as_text(name_value);
    const double weight = as_expertise_weight(weight_value);
    const std::string phone = as_optional_text(phone_value);
    const std::string email = as_optional_text(email_value);
    const std::string notes = as_optional_text(notes_value);
    return Expert(std::move(id), name, weight, phone, email, notes, std::move(assessments));
}

domain::StrategyMap strategies_from_dict(const Member& value) {
    const Member cells = of_kind(value, JsonKind::object);
    domain::StrategyMap strategies;
    for (const std::string_view cell : domain::STRATEGY_CELLS) {
        std::vector<std::string> texts;
        if (cells) {
            if (const Member items = of_kind(cells->find(cell), JsonKind::array)) {
                for (const JsonValue item : items->elements())
                    texts.push_back(utils::py_str(item));
            }
        }
        strategies.insert_or_assign(cell, std::move(texts));
    }
    return strategies;
}

}  // namespace

void append_project_record(std::string& out, const Project& project, int level) {
    utils::JsonTextWriter w(out, utils::JsonStyle::pretty, level);
    w.begin_object();
    w.key("id");
    w.string(project.id);
    w.key("name");
    w.string(project.name);
    w.key("description");
    w.string(project.description);
    w.key("rating_scale");
    w.string(domain::code(project.rating_scale));
    w.key("aggregation_method");
    w.string(domain::code(project.aggregation_method));
    w.key("weight_input_mode");
    w.string(domain::code(project.weight_input_mode));
    w.key("factors");
    w.begin_array();
    for (const Factor& factor : project.factors)
        write_factor(w, factor);
    w.end_array();
    w.key("experts");
    w.begin_array();
    for (const Expert& expert : project.experts)
        write_expert(w, expert);
    w.end_array();
    w.key("strategies");
    w.begin_object();
    for (const std::string_view cell : domain::STRATEGY_CELLS) {
        w.key(cell);
        w.begin_array();
        if (const auto* held = project.strategies.find(cell)) {
            for (const std::string& text : *held)
                w.string(text);
        }
        w.end_array();
    }
    w.end_object();
    w.end_object();
}

Project project_from_dict(const utils::JsonValue& data) {
    const auto [id_value, name_value, description_value, scale_value, method_value, mode_value,
                factors_value, experts_value, strategies_value] =
        members_of<9>(data, {"id", "name", "description", "rating_scale", "aggregation_method",
                             "weight_input_mode", "factors", "experts", "strategies"});
    std::string id = as_text(id_value);
    const std::string name = as_text(name_value);
    const std::string description = as_text(description_value);
    const auto rating_scale = as_enum(scale_value, domain::RatingScale::SKALA_1_4);
    const auto aggregation_method = as_enum(method_value, domain::AggregationMethod::ARITMATIK);
    const auto weight_input_mode = as_enum(mode_value, domain::WeightInputMode::RELATIF);

    std::vector<Factor> factors;
    if (const Member records = of_kind(factors_value, JsonKind::array)) {
        factors.reserve(records->size());
        for (const JsonValue record : records->elements()) {
            if (record.is_object()) factors.push_back(factor_from_dict(record));
        }
    }
    std::vector<Expert> experts;
    if (const Member records = of_kind(experts_value, JsonKind::array)) {
        experts.reserve(records->size());
        for (const JsonValue record : records->elements()) {
            if (record.is_object()) experts.push_back(expert_from_dict(record));
        }
    }
    const domain::StrategyMap strategies = strategies_from_dict(strategies_value);

    return Project(std::move(id), name, description, rating_scale, aggregation_method,
                   weight_input_mode, std::move(factors), std::move(experts), strategies);
}

}  // namespace tralvo::infrastructure
