#pragma once

// CSV records read from a text whose line ends are LF, with a one-character
// delimiter and fields optionally enclosed in double quotes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo::infrastructure::importers {

using CsvFields = std::vector<std::string>;

// Reads one record at a time, in one pass over the text:
// - the delimiter separates fields and LF ends a record;
// - inside double quotes the delimiter and LF are ordinary characters and two
//   quotes stand for one; text after a closing quote is kept as it stands
//   ("ab"cd gives abcd) and a quote inside an unquoted field is literal;
// - nothing is trimmed, there is no limit on a field's size, and a quoted
//   field still open at the end of the text keeps what it holds;
// - an empty line is a record without fields, and a text that does not end in
//   LF is read as if it did.
// The text must outlive the reader.
class CsvRecordReader {
  public:
    CsvRecordReader(std::string_view text, char delimiter) noexcept
        : text_(text), delimiter_(delimiter) {}

    // The next record, or nullopt at the end of the text.
    std::optional<CsvFields> next();

  private:
    std::string_view text_;
    char delimiter_;
    std::size_t pos_ = 0;
};

}  // namespace tralvo::infrastructure::importers
