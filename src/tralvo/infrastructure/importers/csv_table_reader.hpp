#pragma once

// A CSV text read as a table: the first record names the columns, and every
// later record holds the cells of those columns by position.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Reads the header when it is built; then hands out the data records in
// order. Records without any field (empty lines) are passed over. The text
// must outlive the reader.
class CsvTableReader {
  public:
    CsvTableReader(std::string_view text, char delimiter);
    CsvTableReader(CsvTableReader&&) noexcept = default;
    CsvTableReader& operator=(CsvTableReader&&) noexcept = default;

    // The column names as written; nullopt for a text with no record at all,
    // empty for a text whose first line is empty.
    const std::optional<CsvFields>& header() const noexcept { return header_; }
    char delimiter() const noexcept { return delimiter_; }

    // The position of the column `name`; of two columns with that name the
    // later one. nullopt when the header has no such column.
    std::optional<std::size_t> position(std::string_view name) const;

    // The next data record, or nullptr at the end. It stays valid until the
    // next call, and a record may hold fewer or more fields than the header.
    const CsvRecord* next();

  private:
    CsvRecordReader records_;
    char delimiter_;
    std::optional<CsvFields> header_;
    TextMap<std::size_t> positions_;
    CsvRecord record_;
};

}  // namespace tralvo::infrastructure::importers
