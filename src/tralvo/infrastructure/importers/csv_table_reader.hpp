#pragma once

// A CSV text read as a table: the first record names the columns, and every
// later record maps those names to its cells.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tralvo/infrastructure/importers/csv_record_reader.hpp"

namespace tralvo::infrastructure::importers {

// Hashing for maps from texts that are looked up by std::string_view.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

// Each column name with the position of the last column of that name.
using ColumnPositions = TextMap<std::size_t>;

// One data record seen through the header of its table.
class CsvRow {
  public:
    CsvRow(const ColumnPositions& columns, CsvFields fields)
        : columns_(&columns), fields_(std::move(fields)) {}

    // The cell under the column `name`; of two columns with that name the
    // later one. nullopt when there is no such column or the record is too
    // short to reach it.
    std::optional<std::string_view> cell(std::string_view name) const;

  private:
    const ColumnPositions* columns_;
    CsvFields fields_;
};

// Reads the header when it is built; then hands out the data records in
// order. Records without any field (empty lines) are passed over; fields
// beyond the header's count are ignored. The text must outlive the reader;
// a row must neither outlive the reader nor see it moved.
class CsvTableReader {
  public:
    CsvTableReader(std::string_view text, char delimiter);
    CsvTableReader(CsvTableReader&&) noexcept = default;
    CsvTableReader& operator=(CsvTableReader&&) noexcept = default;

    // The column names as written; nullopt for a text with no record at all,
    // empty for a text whose first line is empty.
    const std::optional<CsvFields>& header() const noexcept { return header_; }
    char delimiter() const noexcept { return delimiter_; }

    std::optional<CsvRow> next();

  private:
    CsvRecordReader records_;
    char delimiter_;
    std::optional<CsvFields> header_;
    ColumnPositions columns_;
};

}  // namespace tralvo::infrastructure::importers
