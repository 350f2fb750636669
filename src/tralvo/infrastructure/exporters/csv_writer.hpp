#pragma once

// The common form of every exported CSV file: UTF-8 with a byte-order mark,
// comma-separated, minimal quoting, CR LF after every row.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tralvo::infrastructure::exporters {

using CsvRow = std::vector<std::string>;

// Appends one cell, enclosed in double quotes with its quotes doubled when it
// holds a comma, a double quote, CR or LF; as it is otherwise. A line break
// inside a cell stays as it is.
void append_csv_cell(std::string& out, std::string_view cell);

// Appends one row: its cells joined by commas, then CR LF. A row without
// cells is a bare CR LF; a row of one empty cell is written as "" so that it
// reads back as a cell.
template <class Cells>
void append_csv_row(std::string& out, const Cells& cells) {
    std::size_t count = 0;
    bool last_empty = false;
    for (const auto& cell : cells) {
        const std::string_view text(cell);
        if (count++ > 0) out += ',';
        append_csv_cell(out, text);
        last_empty = text.empty();
    }
    if (count == 1 && last_empty) out += "\"\"";
    out += "\r\n";
}
inline void append_csv_row(std::string& out, std::initializer_list<std::string_view> cells) {
    append_csv_row<std::initializer_list<std::string_view>>(out, cells);
}

// One exported file, built whole in memory a row at a time before anything
// touches the file system.
class CsvFile {
  public:
    CsvFile();  // holds the byte-order mark

    // Room for `bytes` more bytes, so that the rows to come are not copied
    // as the text grows.
    void reserve(std::size_t bytes) { text_.reserve(text_.size() + bytes); }

    void row(std::initializer_list<std::string_view> cells) { append_csv_row(text_, cells); }
    template <class Cells>
    void row(const Cells& cells) {
        append_csv_row(text_, cells);
    }

    const std::string& bytes() const noexcept { return text_; }

    // Writes the file to `path` with its name made to end in ".csv",
    // creating the missing folders, and returns the path written. The bytes
    // go to a temporary file beside the target, renamed over it once whole
    // (an existing link is followed, and the file it names replaced), so a
    // failure leaves an earlier file whole and no partial one; an existing
    // file the user may not write is refused before anything is written.
    // Failures throw std::filesystem::filesystem_error with the system's
    // error.
    std::filesystem::path write(const std::filesystem::path& path) const;

  private:
    std::string text_;
};

}  // namespace tralvo::infrastructure::exporters
