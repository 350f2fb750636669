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

// One record's fields: views into the text read where a field stands there
// as it is, and into one buffer, which the next record reuses, where quotes
// had to be taken out.
class CsvRecord {
  public:
    std::size_t size() const noexcept { return fields_.size(); }
    bool empty() const noexcept { return fields_.empty(); }
    std::string_view operator[](std::size_t i) const noexcept {
        const Field& f = fields_[i];
        return std::string_view(f.copied ? bytes_ : text_).substr(f.begin, f.end - f.begin);
    }
    // The fields as texts of their own.
    CsvFields fields() const;

  private:
    friend class CsvRecordReader;

    struct Field {
        std::size_t begin;
        std::size_t end;
        bool copied;  // in bytes_, its quotes taken out; else in the text
    };
    std::string_view text_;
    std::string bytes_;
    std::vector<Field> fields_;
};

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

    // Reads the next record into `record`, whose memory it reuses; false,
    // with `record` emptied, at the end of the text.
    bool next(CsvRecord& record);
    // The next record, or nullopt at the end of the text.
    std::optional<CsvFields> next();

  private:
    std::string_view text_;
    char delimiter_;
    std::size_t pos_ = 0;
};

}  // namespace tralvo::infrastructure::importers
