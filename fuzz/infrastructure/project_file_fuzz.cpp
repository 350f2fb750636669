// Feeds arbitrary bytes through the project-file reader, the rewriting of
// the file and the record mappers, and checks what they promise: only the
// documented errors are thrown; accepted text holds one document and nothing
// after it, and no NUL byte outside its strings; a rewrite is the writer's
// document for the records read, also after a record is put in, and so is
// the kept text of a rewrite with a record put into it; writing the
// records and reading them again gives the same records; and a record that
// becomes a project is written so that it reads back as that same project.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/mappers.hpp"
#include "tralvo/infrastructure/repositories/project_file.hpp"
#include "tralvo/infrastructure/repositories/written_document.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/utils/json_text.hpp"

namespace {

using tralvo::domain::Project;
using tralvo::utils::JsonValue;
using Json = nlohmann::ordered_json;
namespace repositories = tralvo::infrastructure::repositories;
namespace utils = tralvo::utils;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

Json document_of(const Json::array_t& records) {
    Json document = {{"version", 1}, {"projects", Json::array()}};
    document["projects"].get_ref<Json::array_t&>() = records;
    return document;
}

std::string text_of(const Json::array_t& records) {
    return utils::write_json(document_of(records), utils::JsonStyle::pretty);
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

void check_record(const JsonValue& record) {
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

// A second record put into a spliced document, in place of its first record
// and longer than any, moves every later record: the result must still be
// what a full rewrite of the spliced document gives.
void check_second_put(const std::string& document,
                      const std::vector<repositories::RecordSpan>& spans) {
    const std::string first = spans.front().identity;
    const Json longer = {{"id", first}, {"name", std::string(64, 'x')}};
    repositories::WrittenDocument kept;
    kept.keep(document, spans);
    std::string spliced = document;
    std::vector<repositories::RecordSpan> spliced_spans;
    require(kept.put(spliced, first, longer, spliced_spans));

    std::string copy = document;
    utils::JsonReader reader;
    repositories::StoredRecords fresh(reader, &copy, "projects.json");
    fresh.put(first, longer);
    std::string rewritten;
    std::vector<repositories::RecordSpan> rewritten_spans;
    fresh.document(rewritten, &rewritten_spans);
    require(spliced == rewritten);
    require(spliced_spans == rewritten_spans);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string content(reinterpret_cast<const char*>(data), size);
    utils::JsonReader reader;
    std::vector<JsonValue> records;
    try {
        records = repositories::read_project_records(reader, content, "projects.json");
    } catch (const repositories::DecodeError&) {
        require(!tralvo::text::is_valid_utf8(content));
        return 0;
    } catch (const tralvo::domain::AppError&) {
        return 0;
    }
    require(content == std::string_view(reinterpret_cast<const char*>(data), size));
    require(is_one_object_alone(content));

    Json::array_t read;
    for (const JsonValue& record : records) {
        require(record.is_object());
        read.push_back(utils::to_ordered_json(record));
    }
    std::string text = text_of(read);
    utils::JsonReader again;
    const std::vector<JsonValue> reread = repositories::read_project_records(again, text, "x");
    require(reread.size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        require(utils::write_json(reread[i], utils::JsonStyle::compact_ascii) ==
                utils::write_json(records[i], utils::JsonStyle::compact_ascii));
        require(repositories::record_identity(reread[i]) ==
                repositories::record_identity(records[i]));
    }

    utils::JsonReader rewriter;
    repositories::StoredRecords stored(rewriter, &content, "projects.json");
    std::string written;
    std::vector<repositories::RecordSpan> spans;
    stored.document(written, &spans);
    require(written == text);
    const Json added = {{"id", "baru"}, {"name", "Baru"}};
    // The kept text of that document takes the record in without a parse.
    repositories::WrittenDocument kept;
    kept.keep(written, spans);
    std::string spliced = written;
    std::vector<repositories::RecordSpan> spliced_spans;
    const bool put = kept.put(spliced, "baru", added, spliced_spans);
    require(put == !records.empty());
    stored.put("baru", added);
    Json::array_t expected = read;
    bool replaced = false;
    for (Json& record : expected) {
        if (!replaced && repositories::record_identity(record) == "baru") {
            record = added;
            replaced = true;
        }
    }
    if (!replaced) expected.push_back(added);
    std::string rewritten;
    std::vector<repositories::RecordSpan> rewritten_spans;
    stored.document(rewritten, &rewritten_spans);
    require(rewritten == text_of(expected));
    if (put) {
        require(spliced == rewritten);
        require(spliced_spans == rewritten_spans);
        check_second_put(spliced, spliced_spans);
    }

    for (const JsonValue& record : records)
        check_record(record);
    return 0;
}
