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

[[noreturn]] void throw_invalid_json(std::string_view why, std::string_view shown_path) {
    const std::string message = fmt::format("Berkas data tidak valid (JSON rusak): {}", shown_path);
    try {
        throw std::runtime_error(std::string(why));
    } catch (const std::exception&) {
        std::throw_with_nested(domain::AppError(message));
    }
}

// The head of every document the writer gives; the "projects" array follows.
constexpr std::string_view kDocumentHead = "{\r\n  \"version\": 1,\r\n  \"projects\": ";
// What closes a record in a written document, and what closes a document
// with records.
constexpr std::string_view kRecordClose = "\r\n    }";
constexpr std::string_view kDocumentTail = "\r\n  ]\r\n}";

}  // namespace

std::vector<utils::JsonValue> read_project_records(utils::JsonReader& reader, std::string& content,
                                                   std::string_view shown_path) {
    std::string why;
    const std::optional<utils::JsonValue> document = reader.read(content, &why);
    if (!document) {
        // The reader refuses text that is not UTF-8 as well; only then is it
        // worth telling the two apart.
        if (!text::is_valid_utf8(content)) {
            throw DecodeError(fmt::format("{}: {}", describe_bad_utf8(content), shown_path));
        }
        throw_invalid_json(why, shown_path);
    }

    const std::optional<utils::JsonValue> projects = document->find("projects");
    if (!projects || !projects->is_array()) {
        throw domain::AppError(fmt::format("Struktur berkas data tidak dikenali: {}", shown_path));
    }
    std::vector<utils::JsonValue> records;
    for (const utils::JsonValue item : projects->elements()) {
        if (item.is_object()) records.push_back(item);
    }
    return records;
}

std::string record_identity(const utils::JsonValue& record) {
    const std::optional<utils::JsonValue> id = record.find("id");
    return id ? utils::py_str(*id) : std::string();
}

std::optional<std::vector<RecordSpan>> written_record_spans(
    std::string_view content, const std::vector<utils::JsonValue>& records,
    std::optional<std::size_t> unchecked) {
    if (records.empty() || !content.starts_with(kDocumentHead)) return std::nullopt;
    std::size_t pos = kDocumentHead.size();
    if (content.substr(pos, 1) != "[") return std::nullopt;
    ++pos;
    std::vector<RecordSpan> spans;
    spans.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string_view lead = i == 0 ? kFirstRecordLead : kRecordSeparator;
        if (content.substr(pos, lead.size()) != lead) return std::nullopt;
        pos += lead.size();
        // Every item of the array must be an object: a rewrite drops others.
        if (content.substr(pos, 1) != "{") return std::nullopt;
        std::size_t length = std::string_view::npos;
        if (i == unchecked) {
            // The text is JSON, so the record closes before the first line
            // that holds nothing but a brace at the records' indentation,
            // or after it: no string holds a line break. Should a later
            // record close there instead, fewer records than read are found
            // and nothing is found. Should an inner object close there, the
            // rest cannot read as whole records and the document's close.
            const std::size_t close = content.find(kRecordClose, pos);
            if (close != std::string_view::npos) length = close + kRecordClose.size() - pos;
        } else {
            length = utils::pretty_form_length(content.substr(pos), kRecordLevel);
        }
        if (length == std::string_view::npos) return std::nullopt;
        spans.push_back({record_identity(records[i]), pos, pos + length});
        pos += length;
    }
    if (content.substr(pos) != kDocumentTail) return std::nullopt;
    return spans;
}

StoredRecords::StoredRecords(utils::JsonReader& reader, std::string* content,
                             std::string_view shown_path) {
    if (content == nullptr) return;
    file_size_ = content->size();
    const std::vector<utils::JsonValue> records =
        read_project_records(reader, *content, shown_path);
    entries_.reserve(records.size() + 1);
    for (const utils::JsonValue record : records)
        entries_.push_back({record, {}, record_identity(record)});
}

void StoredRecords::put(std::string_view identity, std::string_view record) {
    const std::string_view added = added_.emplace_back(record);
    const auto it = std::find_if(entries_.begin(), entries_.end(), [identity](const auto& stored) {
        return stored.identity == identity;
    });
    if (it != entries_.end()) {
        it->record.reset();
        it->text = added;
    } else {
        entries_.push_back({std::nullopt, added, std::string(identity)});
    }
}

std::size_t StoredRecords::remove(std::string_view identity) {
    return std::erase_if(entries_,
                         [identity](const auto& stored) { return stored.identity == identity; });
}

std::string StoredRecords::document() const {
    std::string out;
    document(out);
    return out;
}

void StoredRecords::document(std::string& out, std::vector<RecordSpan>* spans) const {
    if (spans) spans->clear();
    out.assign(kDocumentHead);
    if (entries_.empty()) {
        out += "[]\r\n}";
        return;
    }
    // The file's own records come out about as long as they went in.
    std::size_t added = 0;
    for (const std::string& text : added_)
        added += text.size();
    out.reserve(file_size_ + file_size_ / 8 + added + 4096);
    out += '[';
    if (spans) spans->reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        out += i == 0 ? kFirstRecordLead : kRecordSeparator;
        const std::size_t begin = out.size();
        if (entries_[i].record) {
            utils::append_json(out, *entries_[i].record, utils::JsonStyle::pretty, kRecordLevel);
        } else {
            out += entries_[i].text;
        }
        if (spans) spans->push_back({entries_[i].identity, begin, out.size()});
    }
    out += kDocumentTail;
}

}  // namespace tralvo::infrastructure::repositories
