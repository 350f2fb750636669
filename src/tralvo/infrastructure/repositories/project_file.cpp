#include "tralvo/infrastructure/repositories/project_file.hpp"

#include <cstddef>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure::repositories {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first ill-formed sequence of `content`, described the way a UTF-8
// decoder reports it.
std::string describe_bad_utf8(std::string_view content) {
    std::size_t pos = 0;
    while (pos < content.size()) {
        const std::size_t start = pos;
        bool valid = true;
        text::next_code_point(content, pos, valid);
        if (valid) continue;
        const auto byte = static_cast<unsigned char>(content[start]);
        const bool lead = byte >= 0xC2 && byte <= 0xF4;
        const char* reason = !lead                   ? "invalid start byte"
                             : pos >= content.size() ? "unexpected end of data"
                                                     : "invalid continuation byte";
        return fmt::format("'utf-8' codec can't decode byte 0x{:02x} in position {}: {}", byte,
                           start, reason);
    }
    return "'utf-8' codec can't decode the content";
}

// Throws the parser's own account of why `text` is no JSON document, for the
// file error to carry as its cause.
[[noreturn]] void throw_parse_failure(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        throw std::runtime_error("Unexpected UTF-8 BOM (decode using utf-8-sig)");
    }
    [[maybe_unused]] const Json parsed = Json::parse(text);
    throw std::runtime_error(
        fmt::format("arrays and objects nest deeper than {} levels", utils::kMaxJsonDepth));
}

[[noreturn]] void throw_invalid_json(std::string_view text, std::string_view shown_path) {
    const std::string message = fmt::format("Berkas data tidak valid (JSON rusak): {}", shown_path);
    try {
        throw_parse_failure(text);
    } catch (const std::exception&) {
        std::throw_with_nested(domain::AppError(message));
    }
}

}  // namespace

Json::array_t read_project_records(std::string_view content, std::string_view shown_path) {
    if (!text::is_valid_utf8(content)) {
        throw DecodeError(fmt::format("{}: {}", describe_bad_utf8(content), shown_path));
    }
    std::optional<Json> document = utils::strict_parse(content);
    if (!document) throw_invalid_json(content, shown_path);

    Json* projects = nullptr;
    if (document->is_object()) {
        const auto it = document->find("projects");
        if (it != document->end()) projects = &*it;
    }
    if (projects == nullptr || !projects->is_array()) {
        throw domain::AppError(fmt::format("Struktur berkas data tidak dikenali: {}", shown_path));
    }

    Json::array_t records;
    for (Json& item : projects->get_ref<Json::array_t&>()) {
        if (item.is_object()) records.push_back(std::move(item));
    }
    return records;
}

std::string write_project_document(Json::array_t records) {
    Json document = Json::object();
    document["version"] = 1;
    document["projects"] = Json(Json::value_t::array);
    document["projects"].get_ref<Json::array_t&>() = std::move(records);
    return utils::write_json(document, utils::JsonStyle::pretty);
}

std::string record_identity(const Json& record) {
    const auto it = record.find("id");
    return it == record.end() ? std::string() : utils::py_str(*it);
}

}  // namespace tralvo::infrastructure::repositories
