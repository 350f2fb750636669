#pragma once

// The project file as text: its bytes checked and parsed into project
// records, and records written back as one document in the program's
// indented form. No file is touched here.

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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

// The whole document for `records`: "version" 1, then "projects", written
// with two-space indentation and CR LF line ends.
std::string write_project_document(nlohmann::ordered_json::array_t records);

// The identity of a stored record: its "id" member in text form, or the empty
// text when it has none.
std::string record_identity(const nlohmann::ordered_json& record);

}  // namespace tralvo::infrastructure::repositories
