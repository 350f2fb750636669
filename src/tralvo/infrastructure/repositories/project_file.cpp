#include "tralvo/infrastructure/repositories/project_file.hpp"

#include <algorithm>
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
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw std::runtime_error(fmt::format("NUL byte at position {}", nul));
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
    // The parser refuses text that is not UTF-8 as well; only then is it worth
    // telling the two apart.
    std::optional<Json> document = utils::strict_parse(content);
    if (!document) {
        if (!text::is_valid_utf8(content)) {
            throw DecodeError(fmt::format("{}: {}", describe_bad_utf8(content), shown_path));
        }
        throw_invalid_json(content, shown_path);
    }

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

std::string record_identity(const Json& record) {
    const auto it = record.find("id");
    return it == record.end() ? std::string() : utils::py_str(*it);
}

StoredRecords::StoredRecords(std::optional<std::string> content, std::string_view shown_path) {
    if (!content) return;
    content_ = std::move(*content);
    if (auto own = scan_own_form(content_)) {
        records_ = std::move(*own);
        return;
    }
    const Json::array_t records = read_project_records(content_, shown_path);
    records_.reserve(records.size());
    for (const Json& record : records)
        records_.push_back({keep(record), record_identity(record)});
}

void StoredRecords::put(std::string_view identity, const Json& record) {
    const auto it = std::find_if(records_.begin(), records_.end(), [identity](const auto& stored) {
        return stored.identity == identity;
    });
    if (it != records_.end()) {
        it->text = keep(record);
    } else {
        records_.push_back({keep(record), std::string(identity)});
    }
}

std::size_t StoredRecords::remove(std::string_view identity) {
    return std::erase_if(records_,
                         [identity](const auto& stored) { return stored.identity == identity; });
}

std::string StoredRecords::document() const {
    std::string out(kOwnFormHead);
    if (records_.empty()) return out + "[]\r\n}";
    std::size_t size = out.size() + 16;
    for (const auto& record : records_)
        size += record.text.size() + 8;
    out.reserve(size);
    out += '[';
    for (std::size_t i = 0; i < records_.size(); ++i) {
        out += i == 0 ? "\r\n    " : ",\r\n    ";
        out += records_[i].text;
    }
    out += "\r\n  ]\r\n}";
    return out;
}

std::string_view StoredRecords::keep(const Json& record) {
    // The writer's lines, each after the first indented by the two levels at
    // which a record stands. No line break occurs inside a written string.
    const std::string text = utils::write_json(record, utils::JsonStyle::pretty);
    std::string& kept = written_.emplace_back();
    kept.reserve(text.size() + text.size() / 4);
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
        kept.append(text, from, at + 2 - from);
        kept.append(4, ' ');
    }
    kept.append(text, from);
    return kept;
}

}  // namespace tralvo::infrastructure::repositories
