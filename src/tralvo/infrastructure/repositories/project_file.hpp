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

#include <nlohmann/json.hpp>

#include "tralvo/infrastructure/repositories/own_form_scan.hpp"

namespace tralvo::infrastructure::repositories {

// Bytes that are not valid UTF-8. Its own family, outside AppError: the file
// is not text at all, so neither the JSON nor the shape was looked at.
class DecodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The project records of a file's content, in file order: the items of the
// top-level object's "projects" array that are objects; every other item is
// dropped. `shown_path` names the file in the error texts:
// - DecodeError for bytes that are not UTF-8;
// - AppError "Berkas data tidak valid (JSON rusak): <path>" for text that is
//   not JSON (a byte-order mark included), with the parser's error nested as
//   its cause;
// - AppError "Struktur berkas data tidak dikenali: <path>" when the top level
//   is not an object whose "projects" member is an array.
nlohmann::ordered_json::array_t read_project_records(std::string_view content,
                                                     std::string_view shown_path);

// The identity of a stored record: its "id" member in text form, or the empty
// text when it has none.
std::string record_identity(const nlohmann::ordered_json& record);

// The records of a project file held as the texts they will be written back
// as, for the operations that rewrite the file. A file in the program's own
// form keeps its records' texts as they are, unparsed; any other file is
// read as read_project_records reads it, with the same errors, and its
// records written anew. The document always comes out as if the whole of it
// had been written by write_json: "version" 1, then "projects".
class StoredRecords {
  public:
    // The records of `content`, or none when there is no file (nullopt).
    StoredRecords(std::optional<std::string> content, std::string_view shown_path);
    StoredRecords(const StoredRecords&) = delete;
    StoredRecords& operator=(const StoredRecords&) = delete;

    // Puts `record` in place of the first record with `identity`, or after
    // all others when there is none.
    void put(std::string_view identity, const nlohmann::ordered_json& record);

    // Drops every record with `identity`; gives how many were dropped.
    std::size_t remove(std::string_view identity);

    // The whole document.
    std::string document() const;

  private:
    // The text of `record` as it stands in the "projects" array, kept here.
    std::string_view keep(const nlohmann::ordered_json& record);

    std::string content_;
    std::vector<OwnFormRecord> records_;  // views into content_ or written_
    std::deque<std::string> written_;     // a deque never moves its items
};

}  // namespace tralvo::infrastructure::repositories
