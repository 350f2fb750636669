/*
 * Builds CSV text in memory and passes the finished bytes to the shared export writer. A 256-entry
 * table decides byte by byte whether a cell needs quotes.
 */
#include "tralvo/infrastructure/exporters/csv_writer.hpp"

#include <algorithm>
#include <array>

#include "tralvo/infrastructure/exporters/export_file.hpp"

namespace tralvo::infrastructure::exporters {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes that make a cell need quotes.
constexpr auto kQuoted = [] {
    std::array<bool, 256> quoted{};
    for (const unsigned char c : {',', '"', '\r', '\n'})
        quoted[c] = true;
    return quoted;
}();

bool needs_quotes(std::string_view cell) noexcept {
    // Without the cast, bytes of non-ASCII text could be negative where char is signed and index
    // outside the table.
    return std::any_of(cell.begin(), cell.end(),
                       [](char c) { return kQuoted[static_cast<unsigned char>(c)]; });
}

}  // namespace

void append_csv_cell(std::string& out, std::string_view cell) {
    if (!needs_quotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    const char* run = cell.data();
    const char* const end = run + cell.size();
    for (const char* p = run; p < end; ++p) {
        if (*p != '"') continue;
        // Copies the run up to and including the quote, then adds its double, so a"b becomes
        // "a""b" once enclosed.
        out.append(run, p + 1);
        out += '"';
        run = p + 1;
    }
    // The text after the last quote is still pending here.
    out.append(run, end);
    out += '"';
}

CsvFile::CsvFile() : text_(kByteOrderMark) {}

std::filesystem::path CsvFile::write(const std::filesystem::path& path) const {
    const std::filesystem::path target = export_target(path, ".csv");
    write_export(target, text_);
    return target;
}

}  // namespace tralvo::infrastructure::exporters
