#include "tralvo/infrastructure/importers/csv_import_steps.hpp"

#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>
#include <utility>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/importers/csv_sniffer.hpp"
#include "tralvo/text/casefold.hpp"
#include "tralvo/text/number_parse.hpp"
#include "tralvo/text/utf8.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::infrastructure::importers::detail {
namespace {

namespace fs = std::filesystem;
using domain::FactorCategory;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void throw_unreadable(const fs::path& path, std::error_code code) {
    try {
        throw fs::filesystem_error("cannot read file", path, code);
    } catch (const fs::filesystem_error& e) {
        std::throw_with_nested(
            domain::ValidationError("berkas", std::string("gagal membaca berkas: ") + e.what()));
    }
}

std::error_code last_error() {
    return std::error_code(errno != 0 ? errno : static_cast<int>(std::errc::io_error),
                           std::generic_category());
}

std::string read_bytes(const fs::path& path) {
    std::error_code status_error;
    if (fs::is_directory(path, status_error)) {
        throw_unreadable(path, std::make_error_code(std::errc::is_a_directory));
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw_unreadable(path, last_error());
    std::string bytes;
    std::array<char, 1 << 16> buffer;
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw_unreadable(path, last_error());
    return bytes;
}

// CR LF and lone CR become LF.
std::string unify_line_ends(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    for (std::size_t cr = s.find('\r'); cr != std::string_view::npos; cr = s.find('\r', pos)) {
        out.append(s.substr(pos, cr - pos));
        out += '\n';
        pos = cr + 1;
        if (pos < s.size() && s[pos] == '\n') ++pos;
    }
    out.append(s.substr(pos));
    return out;
}

using CategoryMap = TextMap<FactorCategory>;

// Case-folded code or label -> member, built once by going through the
// categories in their order.
template <class Key>
CategoryMap category_map(Key key) {
    CategoryMap map;
    for (const FactorCategory member : domain::FACTOR_CATEGORIES) {
        map.insert_or_assign(text::casefold(key(member)), member);
    }
    return map;
}

const CategoryMap& categories_by_code() {
    static const CategoryMap map = category_map([](FactorCategory m) { return domain::code(m); });
    return map;
}

const CategoryMap& categories_by_label() {
    static const CategoryMap map = category_map([](FactorCategory m) { return domain::label(m); });
    return map;
}

}  // namespace

std::string read_import_text(const fs::path& path) {
    const std::string bytes = read_bytes(path);
    if (!text::is_valid_utf8(bytes)) {
        throw domain::ValidationError("berkas", "gagal membaca berkas: berkas bukan teks UTF-8");
    }
    std::string_view content = bytes;
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    return unify_line_ends(content);
}

CsvTableReader open_reader(std::string_view text) {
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

std::string value(const CsvRow& raw, const HeaderMap& header_map, ColumnKeys keys) {
    for (const std::string_view key : keys) {
        const auto column = header_map.find(key);
        if (column == header_map.end()) continue;
        return text::strip(raw.cell(column->second).value_or(""));
    }
    return {};
}

std::optional<double> parse_number(std::string_view text) {
    std::string s = text::strip(text);
    for (char& c : s) {
        if (c == ',') c = '.';
    }
    return text::py_float(s);
}

std::optional<FactorCategory> parse_category(std::string_view value) {
    const std::string key = text::casefold(text::strip_view(value));
    if (key.empty()) return std::nullopt;
    for (const CategoryMap* map : {&categories_by_code(), &categories_by_label()}) {
        if (const auto it = map->find(key); it != map->end()) return it->second;
    }
    return std::nullopt;
}

std::optional<application::FactorInput> parse_row(const CsvRow& raw, const HeaderMap& header_map) {
    std::string name = value(raw, header_map, kNameColumns);
    if (name.empty()) return std::nullopt;
    const auto category = parse_category(value(raw, header_map, kCategoryColumns));
    if (!category) return std::nullopt;
    return application::FactorInput{
        .category = *category,
        .name = std::move(name),
        .description = value(raw, header_map, kDescriptionColumns),
        .action = value(raw, header_map, kActionColumns),
    };
}

}  // namespace tralvo::infrastructure::importers::detail
