/*
 * Turns a CSV file into factor inputs in small steps. read_import_text() yields UTF-8 text with LF
 * line ends, open_reader() picks the delimiter, header_map() and factor_columns() locate the
 * columns, and parse_row() converts one record. File problems are thrown as ValidationError, while
 * a row or number that cannot be used comes back as nullopt. Several helpers return views, so the
 * text or record behind them must stay alive.
 */
#include "tralvo/infrastructure/importers/csv_import_steps.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/importers/csv_sniffer.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/text/casefold.hpp"
#include "tralvo/text/number_format.hpp"
#include "tralvo/text/number_parse.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::infrastructure::importers::detail {
namespace {

namespace fs = std::filesystem;
using domain::FactorCategory;
using platform::FileRefused;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string refusal_text(const FileRefused& refused) {
    // Every reason other than not_regular is worded as a size refusal, so a new reason needs a
    // branch of its own.
    if (refused.reason() == FileRefused::Reason::not_regular) return "berkas bukan berkas biasa";
    return fmt::format("berkas terlalu besar ({} byte; batasnya {} byte)",
                       text::format_grouped(refused.size()),
                       text::format_grouped(kMaxImportFileSize));
}

std::string read_bytes(const fs::path& path) {
    std::string bytes;
    // Both kinds of failure become a ValidationError on "berkas", with the original exception
    // nested inside for whoever wants the cause.
    try {
        platform::read_file(path, kMaxImportFileSize, bytes);
    } catch (const FileRefused& refused) {
        std::throw_with_nested(
            domain::ValidationError("berkas", "gagal membaca berkas: " + refusal_text(refused)));
    } catch (const fs::filesystem_error& e) {
        std::throw_with_nested(
            domain::ValidationError("berkas", std::string("gagal membaca berkas: ") + e.what()));
    }
    return bytes;
}

// Drops the first `skip` bytes and turns CR LF and lone CR into LF, in place.
void unify_line_ends(std::string& s, std::size_t skip) {
    char* const data = s.data();
    const std::size_t size = s.size();
    // Write never overtakes read, so the text can be compacted within its own buffer. "a", CR LF,
    // "b", CR, "c" is six bytes and becomes "a", LF, "b", LF, "c", which is five.
    std::size_t read = skip;
    std::size_t write = 0;
    while (read < size) {
        const auto* cr = static_cast<const char*>(std::memchr(data + read, '\r', size - read));
        const std::size_t stop = cr == nullptr ? size : static_cast<std::size_t>(cr - data);
        // Source and target may overlap, hence memmove. Until the first byte is dropped both
        // positions are equal and the copy is skipped.
        if (write != read) std::memmove(data + write, data + read, stop - read);
        write += stop - read;
        if (cr == nullptr) break;
        data[write++] = '\n';
        read = stop + 1;
        // The LF of a CR LF pair is skipped because the LF for its CR has just been written. The
        // bound check covers a CR that is the last byte.
        if (read < size && data[read] == '\n') ++read;
    }
    s.resize(write);
}

bool is_ascii(std::string_view s) noexcept {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the byte is a character that trimming keeps, and no part of a
// longer one: printable ASCII.
bool is_kept_ascii(char c) noexcept {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x80;
}

// text::strip_view, without decoding where both ends are plain ASCII.
std::string_view strip(std::string_view s) noexcept {
    // Only the two end bytes matter: if neither can be trimmed, the view is returned as it is,
    // whatever lies between them.
    if (!s.empty() && is_kept_ascii(s.front()) && is_kept_ascii(s.back())) return s;
    return text::strip_view(s);
}

using CategoryMap = TextMap<FactorCategory>;

// Case-folded code or label -> member, built once by going through the
// categories in their order.
template <class Key>
CategoryMap category_map(Key key) {
    CategoryMap map;
    for (const FactorCategory member : domain::FACTOR_CATEGORIES) {
        // If two members fold to the same key, the later one in FACTOR_CATEGORIES wins. Lookups
        // must use keys folded the same way.
        map.insert_or_assign(text::casefold(key(member)), member);
    }
    return map;
}

const CategoryMap& categories_by_code() {
    // Built on first use; C++ makes the initialisation of a local static safe between threads.
    static const CategoryMap map = category_map([](FactorCategory m) { return domain::code(m); });
    return map;
}

const CategoryMap& categories_by_label() {
    static const CategoryMap map = category_map([](FactorCategory m) { return domain::label(m); });
    return map;
}

}  // namespace

std::string read_import_text(const fs::path& path) {
    std::string text = read_bytes(path);
    // The encoding is checked before anything is changed. An empty file passes and gives an empty
    // text.
    if (!text::is_valid_utf8(text)) {
        throw domain::ValidationError("berkas", "gagal membaca berkas: berkas bukan teks UTF-8");
    }
    unify_line_ends(text, text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
    return text;
}

CsvTableReader open_reader(std::string_view text) {
    // Comma is tried first and kept if it yields a known name column. A header such as "a;b" is a
    // single field under comma, so sniffing gets its turn; when that finds nothing, or comma
    // again, the reader already built is returned.
    CsvTableReader comma_reader(text, ',');
    if (has_any(header_map(comma_reader.header()), kNameColumns)) return comma_reader;
    const std::optional<char> delimiter = sniff_delimiter(text);
    if (delimiter && *delimiter != ',') return CsvTableReader(text, *delimiter);
    return comma_reader;
}

std::optional<char> sniff_delimiter(std::string_view text) {
    // The detector answers whenever a candidate occurs in the line, so
    // counting the candidates after it has failed could find none.
    return detect_delimiter(text::first_line(text));
}

std::string normalize(std::string_view name) {
    std::string out;
    // " Nama Faktor " becomes "nama faktor". The column keys are compared with this result
    // directly, so they have to be written in the same form.
    for (const std::string& piece : text::split(text::casefold(text::strip_view(name)))) {
        if (!out.empty()) out += ' ';
        out += piece;
    }
    return out;
}

HeaderMap header_map(const std::optional<CsvFields>& header) {
    HeaderMap map;
    if (!header) return map;
    for (const std::string& name : *header) {
        // The key is the normalised name and the value the original spelling, which find_column()
        // needs to ask the reader for the position. Of two headers that normalise alike, the last
        // one stays.
        if (!name.empty()) map.insert_or_assign(normalize(name), name);
    }
    return map;
}

bool has_any(const HeaderMap& header_map, ColumnKeys keys) {
    for (const std::string_view key : keys) {
        if (header_map.contains(key)) return true;
    }
    return false;
}

Column find_column(const CsvTableReader& reader, const HeaderMap& header_map, ColumnKeys keys) {
    // The order of `keys` sets the priority, not the order of the columns in the file: the first
    // key present wins.
    for (const std::string_view key : keys) {
        const auto column = header_map.find(key);
        if (column != header_map.end()) return reader.position(column->second);
    }
    return std::nullopt;
}

std::string_view value(const CsvRecord& record, Column column) {
    // An absent column and a row too short to reach it both read as empty: with two fields, column
    // 2 gives an empty view.
    if (!column || *column >= record.size()) return {};
    return strip(record[*column]);
}

FactorColumns factor_columns(const CsvTableReader& reader, const HeaderMap& header_map) {
    return {.name = find_column(reader, header_map, kNameColumns),
            .category = find_column(reader, header_map, kCategoryColumns),
            .description = find_column(reader, header_map, kDescriptionColumns),
            .action = find_column(reader, header_map, kActionColumns)};
}

std::optional<double> parse_number(std::string_view text) {
    std::string s = text::strip(text);
    for (char& c : s) {
        // A comma is always taken as the decimal sign: "3,5" becomes 3.5, and "1,250" is read as
        // 1.25, not as a thousand.
        if (c == ',') c = '.';
    }
    return text::py_float(s);
}

std::optional<FactorCategory> parse_category(std::string_view value) {
    const std::string_view stripped = strip(value);
    if (stripped.empty()) return std::nullopt;
    // Full case folding changes nothing in ASCII text but its capitals, so
    // ASCII text is lower-cased by hand; no code or label is longer than the
    // buffer.
    std::array<char, 16> lowered{};
    // `key` will point into either `lowered` or `folded`, so both are declared out here to outlive
    // the branches.
    std::string folded;
    std::string_view key;
    if (!is_ascii(stripped)) {
        folded = text::casefold(stripped);
        key = folded;
    } else if (stripped.size() <= lowered.size()) {
        std::transform(stripped.begin(), stripped.end(), lowered.begin(), [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        });
        key = std::string_view(lowered.data(), stripped.size());
    } else {
        return std::nullopt;
    }
    // Codes are tried before labels, so a text that is both counts as a code.
    for (const CategoryMap* map : {&categories_by_code(), &categories_by_label()}) {
        if (const auto it = map->find(key); it != map->end()) return it->second;
    }
    return std::nullopt;
}

std::optional<application::FactorInput> parse_row(const CsvRecord& raw,
                                                  const FactorColumns& columns) {
    // A row without a name or a recognised category gives nullopt, while a missing description or
    // action only becomes an empty string. The views are copied into strings, so the result does
    // not depend on `raw`.
    const std::string_view name = value(raw, columns.name);
    if (name.empty()) return std::nullopt;
    const auto category = parse_category(value(raw, columns.category));
    if (!category) return std::nullopt;
    return application::FactorInput{
        .category = *category,
        .name = std::string(name),
        .description = std::string(value(raw, columns.description)),
        .action = std::string(value(raw, columns.action)),
    };
}

}  // namespace tralvo::infrastructure::importers::detail
