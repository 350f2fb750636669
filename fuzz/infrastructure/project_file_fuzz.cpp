// Feeds arbitrary bytes through the project-file reader, the recogniser of
// the program's own form and the record mappers, and checks what they
// promise: only the documented errors are thrown; accepted text holds one
// document and nothing after it, and no NUL byte outside its strings; text
// is recognised as the
// program's own form exactly when it is the writer's document for the
// records read; a rewrite comes out as the writer's document whichever way
// the file was read; writing the records and reading them again gives the
// same records; and a record that becomes a project is written so that it
// reads back as that same project.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/mappers.hpp"
#include "tralvo/infrastructure/repositories/own_form_scan.hpp"
#include "tralvo/infrastructure/repositories/project_file.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/utils/json_text.hpp"

namespace {

using tralvo::domain::Project;
using Json = nlohmann::ordered_json;
namespace repositories = tralvo::infrastructure::repositories;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

std::string document_of(const Json::array_t& records) {
    const Json document = {{"version", 1}, {"projects", records}};
    return tralvo::utils::write_json(document, tralvo::utils::JsonStyle::pretty);
}

// Whether `content` is one object and white space around it, with no NUL
// byte outside its strings: looked at without a parser, counting brackets
// outside strings.
bool is_one_object_alone(std::string_view content) {
    const auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t pos = 0;
    while (pos < content.size() && white(content[pos]))
        ++pos;
    if (pos == content.size() || content[pos] != '{') return false;
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (; pos < content.size(); ++pos) {
        const char c = content[pos];
        if (in_string) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '\0') return false;
        if (c == '"') in_string = true;
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) break;
    }
    if (pos == content.size()) return false;
    for (++pos; pos < content.size(); ++pos) {
        if (!white(content[pos])) return false;
    }
    return true;
}

void check_record(const Json& record) {
    std::optional<Project> project;
    try {
        project = tralvo::infrastructure::project_from_dict(record);
    } catch (const tralvo::domain::ValidationError&) {
        return;
    } catch (const tralvo::infrastructure::ConversionError&) {
        return;
    }
    const Json stored = tralvo::infrastructure::project_to_dict(*project);
    const Project again = tralvo::infrastructure::project_from_dict(stored);
    require(again == *project);
    require(tralvo::infrastructure::project_to_dict(again) == stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const auto own = repositories::scan_own_form(content);
    Json::array_t records;
    try {
        records = repositories::read_project_records(content, "projects.json");
    } catch (const repositories::DecodeError&) {
        require(!tralvo::text::is_valid_utf8(content) && !own);
        return 0;
    } catch (const tralvo::domain::AppError&) {
        require(!own);
        return 0;
    }

    require(is_one_object_alone(content));

    const std::string text = document_of(records);
    require(own.has_value() == (content == text));
    const auto rescanned = repositories::scan_own_form(text);
    require(rescanned && rescanned->size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        require(records[i].is_object());
        require((*rescanned)[i].identity == repositories::record_identity(records[i]));
    }
    require(repositories::read_project_records(text, "projects.json") == records);

    repositories::StoredRecords stored(std::string(content), "projects.json");
    require(stored.document() == text);
    const Json added = {{"id", "baru"}, {"name", "Baru"}};
    stored.put("baru", added);
    Json::array_t expected = records;
    bool replaced = false;
    for (Json& record : expected) {
        if (!replaced && repositories::record_identity(record) == "baru") {
            record = added;
            replaced = true;
        }
    }
    if (!replaced) expected.push_back(added);
    require(stored.document() == document_of(expected));

    for (const Json& record : records)
        check_record(record);
    return 0;
}
