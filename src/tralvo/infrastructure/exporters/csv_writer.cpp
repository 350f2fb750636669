#include "tralvo/infrastructure/exporters/csv_writer.hpp"

#include <cerrno>
#include <fstream>
#include <string_view>
#include <system_error>

#include "tralvo/infrastructure/exporters/file_names.hpp"

namespace tralvo::infrastructure::exporters {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool needs_quotes(std::string_view cell) noexcept {
    return cell.find_first_of(",\"\r\n") != std::string_view::npos;
}

void append_cell(std::string& out, std::string_view cell) {
    if (!needs_quotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The error of the last failed stream operation, as the system reported it.
[[noreturn]] void throw_write_error(const char* what, const std::filesystem::path& path) {
    const int code = errno != 0 ? errno : static_cast<int>(std::errc::io_error);
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(code, std::generic_category()));
}

}  // namespace

void append_csv_row(std::string& out, const CsvRow& row) {
    if (row.size() == 1 && row.front().empty()) {
        out += "\"\"";
    } else {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ',';
            append_cell(out, row[i]);
        }
    }
    out += "\r\n";
}

std::filesystem::path write_rows(const std::filesystem::path& path, const CsvTable& rows) {
    const std::filesystem::path final_path = force_suffix(path, ".csv");

    std::string content(kByteOrderMark);
    for (const CsvRow& row : rows)
        append_csv_row(content, row);

    if (final_path.has_parent_path()) std::filesystem::create_directories(final_path.parent_path());

    errno = 0;
    std::ofstream out(final_path, std::ios::binary | std::ios::trunc);
    if (!out) throw_write_error("cannot open file for writing", final_path);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) throw_write_error("cannot write file", final_path);
    return final_path;
}

}  // namespace tralvo::infrastructure::exporters
