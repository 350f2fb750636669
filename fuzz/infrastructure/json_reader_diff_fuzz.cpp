// Compares the JSON reader with the DOM reader it replaces, on the same
// bytes, until the old one is removed: both accept the same texts; an
// accepted text gives the same values of the same kinds in the same order
// (keys given twice resolved alike), the same text forms and empty values;
// every project record becomes the same project or fails with the same
// error; and a rewrite of the file comes out as the old records, rewritten,
// would.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/mappers.hpp"
#include "tralvo/infrastructure/repositories/project_file.hpp"
#include "tralvo/utils/json_parse_legacy.hpp"
#include "tralvo/utils/json_text.hpp"

namespace {

using tralvo::utils::JsonValue;
using Json = nlohmann::ordered_json;
namespace repositories = tralvo::infrastructure::repositories;
namespace utils = tralvo::utils;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

// The same kind and value, members in the same order, all the way down;
// unlike ==, 1 and 1.0, or 0 and -0.0, differ. Whether nlohmann keeps an
// integer as signed or unsigned depends on its sign in the text ("-0" is
// signed); no reading tells the two apart, so integers compare by value.
bool identical(const Json& a, const Json& b) {
    if (a.is_number_integer() && b.is_number_integer()) {
        if (a.is_number_unsigned() != b.is_number_unsigned() &&
            (a.get<std::int64_t>() < 0 || b.get<std::int64_t>() < 0)) {
            return false;
        }
        return a.get<std::uint64_t>() == b.get<std::uint64_t>();
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return false;
            auto x = a.begin();
            auto y = b.begin();
            for (; x != a.end(); ++x, ++y) {
                if (x.key() != y.key() || !identical(x.value(), y.value())) return false;
            }
            return true;
        }
        case Json::value_t::array:
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (!identical(a[i], b[i])) return false;
            }
            return true;
        case Json::value_t::number_float: {
            const double x = a.get<double>();
            const double y = b.get<double>();
            return x == y && std::signbit(x) == std::signbit(y);
        }
        default:
            return a == b;
    }
}

// What reading a record gives: the project's record as written back, or the
// kind and text of the error.
std::string outcome(const JsonValue& record) {
    try {
        return utils::write_json(tralvo::infrastructure::project_to_dict(
                                     tralvo::infrastructure::project_from_dict(record)),
                                 utils::JsonStyle::compact_ascii);
    } catch (const std::exception& e) {
        return std::string(typeid(e).name()) + "|" + e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<Json> old = utils::legacy_strict_parse(bytes);
    std::string content(bytes);
    const std::optional<utils::JsonDocument> fresh = utils::read_json(content);
    require(old.has_value() == fresh.has_value());
    if (!old) return 0;

    const JsonValue root = fresh->root();
    require(identical(*old, utils::to_ordered_json(root)));
    require(utils::write_json(*old, utils::JsonStyle::compact_ascii) ==
            utils::write_json(root, utils::JsonStyle::compact_ascii));
    require(utils::write_json(*old, utils::JsonStyle::pretty) ==
            utils::write_json(root, utils::JsonStyle::pretty));
    require(utils::py_str(*old) == utils::py_str(root));
    require(utils::is_empty_value(*old) == utils::is_empty_value(root));

    // The project file: each record read alike, and a rewrite alike.
    const auto projects = old->is_object() ? old->find("projects") : old->end();
    if (projects == old->end() || !projects->is_array()) return 0;
    Json::array_t records;
    for (const Json& item : *projects) {
        if (item.is_object()) records.push_back(item);
    }
    const std::optional<JsonValue> new_projects = root.find("projects");
    require(new_projects && new_projects->is_array());
    std::size_t i = 0;
    for (const JsonValue item : new_projects->elements()) {
        if (!item.is_object()) continue;
        require(i < records.size());
        require(outcome(records[i]) == outcome(item));
        require(repositories::record_identity(records[i]) == repositories::record_identity(item));
        ++i;
    }
    require(i == records.size());

    utils::JsonReader reader;
    repositories::StoredRecords stored(reader, &content, "projects.json");
    const Json added = {{"id", "baru"}, {"name", "Baru"}};
    stored.put("baru", added);
    bool replaced = false;
    for (Json& record : records) {
        if (!replaced && repositories::record_identity(record) == "baru") {
            record = added;
            replaced = true;
        }
    }
    if (!replaced) records.push_back(added);
    Json document = {{"version", 1}, {"projects", Json::array()}};
    document["projects"].get_ref<Json::array_t&>() = records;
    require(stored.document() == utils::write_json(document, utils::JsonStyle::pretty));
    return 0;
}
