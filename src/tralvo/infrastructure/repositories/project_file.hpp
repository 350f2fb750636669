#pragma once

// The project file as text: its bytes checked and parsed into project
// records, and records written back as one document in the program's
// indented form. No file is touched here.

#include <cstddef>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure::repositories {

// Bytes that are not valid UTF-8. Its own family, outside AppError: the file
// is not text at all, so neither the JSON nor the shape was looked at.
class DecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The project records of a file's content, read by `reader`: the items of
// the top-level object's "projects" array that are objects, in file order,
// viewing the reader's document (valid until it reads again). `content` gets
// the reader's room after its bytes. `shown_path` names the file in the
// error texts:
// - DecodeError for bytes that are not UTF-8;
// - AppError "Berkas data tidak valid (JSON rusak): <path>" for text that is
//   not JSON (a byte-order mark and a NUL byte included), with the reader's
//   account of the fault nested as its cause;
// - AppError "Struktur berkas data tidak dikenali: <path>" when the top level
//   is not an object whose "projects" member is an array.
// Running out of memory throws std::bad_alloc.
std::vector<utils::JsonValue> read_project_records(utils::JsonReader& reader, std::string& content,
                                                   std::string_view shown_path);

// The identity of a stored record: its "id" member in text form, or the empty
// text when it has none.
std::string record_identity(const utils::JsonValue& record);

// How the records stand in the "projects" array of a written document: the
// first after the bracket and a line break, each other after a comma and a
// line break, every one indented at this level.
inline constexpr std::string_view kFirstRecordLead = "\r\n    ";
inline constexpr std::string_view kRecordSeparator = ",\r\n    ";
inline constexpr int kRecordLevel = 2;

// Where one record's text stands in a written document: [begin, end).
struct RecordSpan {
    std::string identity;
    std::size_t begin;
    std::size_t end;

    bool operator==(const RecordSpan&) const = default;
};

// Where the records of `content` stand, when `content` is exactly the
// document that writing its own records gives (as StoredRecords writes
// them), but for the record at `unchecked`, if any, which a save is about to
// replace: that one is only delimited. `content` must be the text that
// read_project_records read into `records`, which give the spans their
// identities. Nothing for any other text, and for a document without
// records. Looks at the bytes but parses nothing.
std::optional<std::vector<RecordSpan>> written_record_spans(
    std::string_view content, const std::vector<utils::JsonValue>& records,
    std::optional<std::size_t> unchecked = std::nullopt);

// The records of a project file, for the operations that rewrite it: read as
// read_project_records reads them, with the same errors, and written back
// whole as if by write_json: "version" 1, then "projects", each record with
// its members as read (a key given twice once, with its later value).
class StoredRecords {
  public:
    // The records of `content`, read by `reader`, or none when there is no
    // file (nullptr). Both serve until the document is written.
    StoredRecords(utils::JsonReader& reader, std::string* content, std::string_view shown_path);
    StoredRecords(const StoredRecords&) = delete;
    StoredRecords& operator=(const StoredRecords&) = delete;

    // Puts the record whose text is `record` (written at kRecordLevel, as
    // append_project_record writes it) in place of the first record with
    // `identity`, or after all others when there is none.
    void put(std::string_view identity, std::string_view record);

    // Drops every record with `identity`; gives how many were dropped.
    std::size_t remove(std::string_view identity);

    // The whole document.
    std::string document() const;
    // The whole document in `out`, whose memory is used again (the file's
    // own content, which is no longer needed once read, serves well), and,
    // when asked, where each record's text stands in it.
    void document(std::string& out, std::vector<RecordSpan>* spans = nullptr) const;

  private:
    struct Entry {
        std::optional<utils::JsonValue> record;  // one of the file's
        std::string_view text;                   // else the text put in
        std::string identity;
    };

    std::size_t file_size_ = 0;
    std::deque<std::string> added_;  // a deque never moves its items
    std::vector<Entry> entries_;     // viewing the file or added_
};

}  // namespace tralvo::infrastructure::repositories
