#include "tralvo/infrastructure/mappers.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/factor.hpp"
#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/domain/value_objects.hpp"
#include "tralvo/text/number_parse.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure {
namespace {

using Json = nlohmann::ordered_json;
using domain::Expert;
using domain::Factor;
using domain::Project;

// --- Writing ---------------------------------------------------------------

Json factor_to_dict(const Factor& factor) {
    Json record = Json::object();
    record["id"] = factor.id;
    record["category"] = std::string(domain::code(factor.category));
    record["name"] = factor.name;
    record["description"] = factor.description;
    record["action"] = factor.action;
    record["order"] = factor.order;
    return record;
}

Json expert_to_dict(const Expert& expert) {
    // Factor identities are unique within one expert, so each entry is
    // appended without the object's own search for an equal key.
    Json assessments = Json::object();
    auto& entries = assessments.get_ref<Json::object_t&>();
    entries.reserve(expert.assessments.size());
    for (const auto& [factor_id, assessment] : expert.assessments) {
        Json entry = Json::object();
        entry["weight"] = assessment.weight();
        entry["rating"] = assessment.rating();
        entries.emplace_back(factor_id, std::move(entry));
    }

    Json record = Json::object();
    record["id"] = expert.id;
    record["name"] = expert.name;
    record["weight"] = expert.weight;
    record["phone"] = expert.phone;
    record["email"] = expert.email;
    record["notes"] = expert.notes;
    record["assessments"] = std::move(assessments);
    return record;
}

// --- Reading rules -----------------------------------------------------------

// The member `key` of `data`, or nullptr when `data` is no object or lacks it.
const Json* member(const Json& data, const std::string& key) {
    if (!data.is_object()) return nullptr;
    const auto it = data.find(key);
    return it == data.end() ? nullptr : &*it;
}

// How Python names the kind of a JSON value in its conversion errors.
std::string_view kind_name(const Json& value) {
    return value.is_array() ? "list" : value.is_object() ? "dict" : "NoneType";
}

std::string in_quotes(std::string_view text) {
    std::string out = "'";
    out += text;
    out += '\'';
    return out;
}

// Absent: the empty text; anything else its text form.
std::string as_text(const Json* value) {
    return value ? utils::py_str(*value) : std::string();
}

// Absent or empty: the empty text; anything else its text form.
std::string as_optional_text(const Json* value) {
    return value && !utils::is_empty_value(*value) ? utils::py_str(*value) : std::string();
}

// The member whose code equals the value exactly; any other value, of any
// kind, gives `fallback`.
template <domain::DomainEnum E>
E as_enum(const Json* value, E fallback) {
    if (value == nullptr || !value->is_string()) return fallback;
    try {
        return domain::from_code<E>(value->get_ref<const std::string&>());
    } catch (const domain::EnumLookupError&) {
        return fallback;
    }
}

// A position within a category: absent or empty gives 0, true 1, numbers are
// truncated toward zero, and a text must spell a whole decimal number.
std::int64_t as_whole_number(const Json* value) {
    if (value == nullptr || utils::is_empty_value(*value)) return 0;
    if (value->is_boolean()) return 1;
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw ConversionError("int too large to convert: " + std::to_string(n));
        }
        return static_cast<std::int64_t>(n);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (value->is_number_float()) {
        const double v = value->get<double>();
        if (std::isnan(v)) throw ConversionError("cannot convert float NaN to integer");
        if (std::isinf(v)) throw ConversionError("cannot convert float infinity to integer");
        if (v < -0x1p63 || v >= 0x1p63) {
            throw ConversionError("int too large to convert: " + utils::py_str(*value));
        }
        return static_cast<std::int64_t>(std::trunc(v));
    }
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        if (const auto n = text::py_int(text)) return *n;
        throw ConversionError("invalid literal for int() with base 10: " + in_quotes(text));
    }
    throw ConversionError(
        "int() argument must be a string, a bytes-like object or a real number, not " +
        in_quotes(kind_name(*value)));
}

// An expertise weight: absent gives 1.0, empty 0.0, true 1.0, a number
// itself, and a text must spell a decimal number (or inf/nan, which the
// entity then refuses).
double as_expertise_weight(const Json* value) {
    if (value == nullptr) return 1.0;
    if (utils::is_empty_value(*value)) return 0.0;
    if (value->is_boolean()) return 1.0;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        if (const auto v = text::py_float(text)) return *v;
        throw ConversionError("could not convert string to float: " + in_quotes(text));
    }
    throw ConversionError("float() argument must be a string or a real number, not " +
                          in_quotes(kind_name(*value)));
}

// An assessment value as stored: absent gives 0, a number itself, and any
// other value nothing, which the Assessment check refuses.
domain::NumberInput as_raw_number(const Json* value) {
    if (value == nullptr) return 0.0;
    if (value->is_number()) return value->get<double>();
    return std::nullopt;
}

const Json& empty_array() {
    static const Json instance = Json::array();
    return instance;
}

const Json& empty_object() {
    static const Json instance = Json::object();
    return instance;
}

const Json& as_list(const Json* value) {
    return value && value->is_array() ? *value : empty_array();
}

const Json& as_dict(const Json* value) {
    return value && value->is_object() ? *value : empty_object();
}

// The items of an array that are objects, in order.
std::vector<const Json*> as_dict_list(const Json* value) {
    std::vector<const Json*> records;
    for (const Json& item : as_list(value)) {
        if (item.is_object()) records.push_back(&item);
    }
    return records;
}

// --- Reading records ---------------------------------------------------------

Factor factor_from_dict(const Json& data) {
    std::string id = as_text(member(data, "id"));
    const auto category = as_enum(member(data, "category"), domain::FactorCategory::STRENGTH);
    const std::string name = as_text(member(data, "name"));
    const std::string description = as_text(member(data, "description"));
    const std::string action = as_text(member(data, "action"));
    const std::int64_t order = as_whole_number(member(data, "order"));
    return Factor(std::move(id), category, name, description, action, order);
}

Expert expert_from_dict(const Json& data) {
    domain::AssessmentMap assessments;
    for (const auto& [factor_id, entry] : as_dict(member(data, "assessments")).items()) {
        if (!entry.is_object()) continue;
        assessments.insert_or_assign(factor_id,
                                     domain::Assessment(as_raw_number(member(entry, "weight")),
                                                        as_raw_number(member(entry, "rating"))));
    }
    std::string id = as_text(member(data, "id"));
    const std::string name = as_text(member(data, "name"));
    const double weight = as_expertise_weight(member(data, "weight"));
    const std::string phone = as_optional_text(member(data, "phone"));
    const std::string email = as_optional_text(member(data, "email"));
    const std::string notes = as_optional_text(member(data, "notes"));
    return Expert(std::move(id), name, weight, phone, email, notes, std::move(assessments));
}

domain::StrategyMap strategies_from_dict(const Json* value) {
    const Json& cells = as_dict(value);
    domain::StrategyMap strategies;
    for (const std::string_view cell : domain::STRATEGY_CELLS) {
        std::vector<std::string> texts;
        for (const Json& item : as_list(member(cells, std::string(cell)))) {
            texts.push_back(utils::py_str(item));
        }
        strategies.insert_or_assign(cell, std::move(texts));
    }
    return strategies;
}

}  // namespace

Json project_to_dict(const Project& project) {
    Json factors = Json::array();
    for (const Factor& factor : project.factors)
        factors.push_back(factor_to_dict(factor));
    Json experts = Json::array();
    for (const Expert& expert : project.experts)
        experts.push_back(expert_to_dict(expert));
    Json strategies = Json::object();
    for (const std::string_view cell : domain::STRATEGY_CELLS) {
        Json texts = Json::array();
        if (const auto* held = project.strategies.find(cell)) {
            for (const std::string& text : *held)
                texts.push_back(text);
        }
        strategies[std::string(cell)] = std::move(texts);
    }

    Json record = Json::object();
    record["id"] = project.id;
    record["name"] = project.name;
    record["description"] = project.description;
    record["rating_scale"] = std::string(domain::code(project.rating_scale));
    record["aggregation_method"] = std::string(domain::code(project.aggregation_method));
    record["weight_input_mode"] = std::string(domain::code(project.weight_input_mode));
    record["factors"] = std::move(factors);
    record["experts"] = std::move(experts);
    record["strategies"] = std::move(strategies);
    return record;
}

Project project_from_dict(const Json& data) {
    std::string id = as_text(member(data, "id"));
    const std::string name = as_text(member(data, "name"));
    const std::string description = as_text(member(data, "description"));
    const auto rating_scale = as_enum(member(data, "rating_scale"), domain::RatingScale::SKALA_1_4);
    const auto aggregation_method =
        as_enum(member(data, "aggregation_method"), domain::AggregationMethod::ARITMATIK);
    const auto weight_input_mode =
        as_enum(member(data, "weight_input_mode"), domain::WeightInputMode::RELATIF);

    std::vector<Factor> factors;
    for (const Json* record : as_dict_list(member(data, "factors")))
        factors.push_back(factor_from_dict(*record));
    std::vector<Expert> experts;
    for (const Json* record : as_dict_list(member(data, "experts")))
        experts.push_back(expert_from_dict(*record));
    const domain::StrategyMap strategies = strategies_from_dict(member(data, "strategies"));

    return Project(std::move(id), name, description, rating_scale, aggregation_method,
                   weight_input_mode, std::move(factors), std::move(experts), strategies);
}

}  // namespace tralvo::infrastructure
