// Feeds arbitrary bytes through the project-file reader, the rewriting of
// the file and the record mappers, and checks what they promise: only the
// documented errors are thrown; accepted text holds one document and nothing
// after it, and no NUL byte outside its strings; a rewrite is the writer's
// document for the records read, also after a record is put in, and so is
// the kept text of a rewrite with a record put into it; text found in the
// program's own form is exactly its rewrite, every rewrite is found in that
// form, and a record put into text so found gives the rewrite too; writing
// the records and reading them again gives the same records; and a record
// that becomes a project is written so that it reads back as that same
// project, in the bytes the JSON writer gives for what it reads back as.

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
    std::string text;
    tralvo::infrastructure::append_project_record(text, *project);
    const std::optional<Json> stored = utils::strict_parse(text);
    require(stored.has_value());
    require(utils::write_json(*stored, utils::JsonStyle::pretty) == text);
    require(utils::pretty_form_length(text, 0) == text.size());
    const Project again = tralvo::infrastructure::project_from_dict(*stored);
    require(again == *project);
    std::string text_again;
    tralvo::infrastructure::append_project_record(text_again, again);
    require(text_again == text);
}

// The text of `record` as a store puts it into a document.
std::string record_text(const Json& record) {
    std::string text;
    utils::append_json(text, record, utils::JsonStyle::pretty, repositories::kRecordLevel);
    return text;
}

// `record` put into `document` (whose records stand at `spans`) in place of
// the first record with `identity`, as a store does it in the text it
// keeps, must give the document that a full rewrite gives.
void check_put(const std::string& document, const std::vector<repositories::RecordSpan>& spans,
               const std::string& identity, const Json& record) {
    const std::string text = record_text(record);
    repositories::WrittenDocument kept;
    std::string copy = document;
    kept.keep(copy, spans);
    require(kept.known());
    kept.put(identity, [&](std::string& out) { out += text; });

    std::string full = document;
    utils::JsonReader reader;
    repositories::StoredRecords fresh(reader, &full, "projects.json");
    fresh.put(identity, text);
    std::string rewritten;
    std::vector<repositories::RecordSpan> rewritten_spans;
    fresh.document(rewritten, &rewritten_spans);
    require(kept.text() == rewritten);
    require(kept.spans() == rewritten_spans);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    std::string content = original;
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
    require(content == original);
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

    // Text found in the program's form is its own rewrite, with the records
    // where the rewrite has them, and every rewrite with records is found so.
    if (const auto found = repositories::written_record_spans(original, records)) {
        require(original == text);
        require(*found == spans);
    }
    const auto found_again = repositories::written_record_spans(text, reread);
    require(found_again.has_value() == !records.empty());
    if (found_again) require(*found_again == spans);
    // Left unchecked, the first record is only delimited; whatever it holds,
    // a record put in its place gives what the full rewrite gives.
    if (!records.empty()) {
        if (const auto delimited = repositories::written_record_spans(original, records, 0)) {
            const std::string first = delimited->front().identity;
            check_put(original, *delimited, first, Json{{"id", first}, {"name", "Ganti"}});
        }
    }

    const Json added = {{"id", "baru"}, {"name", "Baru"}};
    stored.put("baru", record_text(added));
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
    // The kept text of a rewrite takes a record in without a parse; and a
    // record put in place of the first and longer than any moves every
    // later one.
    if (!records.empty()) {
        check_put(written, spans, "baru", added);
        const std::string first = rewritten_spans.front().identity;
        check_put(rewritten, rewritten_spans, first,
                  Json{{"id", first}, {"name", std::string(64, 'x')}});
    }

    for (const JsonValue& record : records)
        check_record(record);
    return 0;
}
