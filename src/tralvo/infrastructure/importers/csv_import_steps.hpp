#pragma once

// The steps both CSV readers share: reading the file, choosing the
// delimiter, matching column names, reading numbers and categories.
// Internal to the importers; the package offers only the two readers.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tralvo/application/dto.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/infrastructure/importers/csv_table_reader.hpp"

namespace tralvo::infrastructure::importers::detail {

// Normalised column name -> the column name as written.
using HeaderMap = TextMap<std::string>;

// Normalised column names in order of precedence.
using ColumnKeys = std::span<const std::string_view>;

// The accepted names of each column the readers take.
inline constexpr std::array<std::string_view, 3> kNameColumns{"faktor", "nama", "name"};
inline constexpr std::array<std::string_view, 2> kCategoryColumns{"kode", "kategori"};
inline constexpr std::array<std::string_view, 2> kDescriptionColumns{"deskripsi", "keterangan"};
inline constexpr std::array<std::string_view, 2> kActionColumns{"tindakan", "rencana"};
inline constexpr std::array<std::string_view, 2> kWeightColumns{"bobot", "weight"};
inline constexpr std::array<std::string_view, 1> kRatingColumns{"rating"};

// The largest file an import reads.
inline constexpr std::uintmax_t kMaxImportFileSize = std::uintmax_t{256} << 20;

// The whole file as one text: checked to be UTF-8, one leading byte-order
// mark dropped, every CR LF and lone CR turned into LF. Only a regular file
// of at most kMaxImportFileSize bytes is read; it is opened without waiting,
// so that a named pipe cannot hold the caller. Throws
// ValidationError("berkas", "gagal membaca berkas: ...") when the file is
// anything else ("berkas bukan berkas biasa"), is too large ("berkas terlalu
// besar (N byte; batasnya 268.435.456 byte)"), cannot be read (the system's
// text) or is not UTF-8; the file-system error is nested inside.
std::string read_import_text(const std::filesystem::path& path);

// A table reader over `text`, its header read. The comma is kept when the
// comma header has a name column; otherwise a detected delimiter other than
// the comma replaces it, and the text is read again from its start.
CsvTableReader open_reader(std::string_view text);

// The delimiter that the detector finds in the text's first line (the text
// before its first line break of any kind), or nullopt.
std::optional<char> sniff_delimiter(std::string_view text);

// A column name trimmed, case-folded and with every run of white space
// inside turned into one blank.
std::string normalize(std::string_view name);

// The normalised form of every non-empty column name, mapped to the name; of
// two names with the same form the later one.
HeaderMap header_map(const std::optional<CsvFields>& header);

// Whether one of `keys` is a key of the map.
bool has_any(const HeaderMap& header_map, ColumnKeys keys);

// Where the cells of one column stand in every record of a file: the
// position of the column that the first of its keys present in the header
// names (of two columns with that name the later), nullopt when the header
// has none of them. Found once per file.
using Column = std::optional<std::size_t>;
Column find_column(const CsvTableReader& reader, const HeaderMap& header_map, ColumnKeys keys);

// The cell of `column` in the record, trimmed; "" when the header has no
// such column or the record is too short to reach it. An empty cell does
// not fall through to the column of a later key.
std::string_view value(const CsvRecord& record, Column column);

// The columns of a factor file.
struct FactorColumns {
    Column name;
    Column category;
    Column description;
    Column action;
};
FactorColumns factor_columns(const CsvTableReader& reader, const HeaderMap& header_map);

// A number with a decimal comma or point: trimmed, commas read as points,
// then the usual float grammar (sign, digits with one point, exponent,
// underscores between digits, inf/infinity/nan, any script's digits). No
// thousands separator. nullopt when the text is not a number.
std::optional<double> parse_number(std::string_view text);

// The category whose code or label the text is, in any letter case and with
// white space around it; nullopt for anything else.
std::optional<domain::FactorCategory> parse_category(std::string_view value);

// One record of a factor file as a factor, or nullopt when it lacks a name or
// a recognised category.
std::optional<application::FactorInput> parse_row(const CsvRecord& raw,
                                                  const FactorColumns& columns);

}  // namespace tralvo::infrastructure::importers::detail
