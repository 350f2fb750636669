// Feeds arbitrary text through the CSV record reader and the delimiter
// detector, and checks what they promise: nothing crashes, the detector
// answers with a candidate, and with none only when no candidate occurs in
// the line, and whatever the reader makes of the text, the export writer
// writes in a form the reader reads back to the same records.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/infrastructure/exporters/csv_writer.hpp"
#include "tralvo/infrastructure/importers/csv_record_reader.hpp"
#include "tralvo/infrastructure/importers/csv_sniffer.hpp"

namespace {

using tralvo::infrastructure::exporters::append_csv_row;
using tralvo::infrastructure::importers::CsvFields;
using tralvo::infrastructure::importers::CsvRecordReader;
using tralvo::infrastructure::importers::detect_delimiter;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<CsvFields> read_all(std::string_view text, char delimiter) {
    CsvRecordReader reader(text, delimiter);
    std::vector<CsvFields> records;
    while (auto record = reader.next())
        records.push_back(std::move(*record));
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const std::string_view line = input.substr(0, input.find('\n'));
    if (const auto delimiter = detect_delimiter(line)) {
        require(std::string_view(",\t;|").find(*delimiter) != std::string_view::npos);
    } else {
        require(line.find_first_of(",\t;|") == std::string_view::npos);
    }

    // The import reads text whose line ends are LF only.
    std::string text(input);
    std::erase(text, '\r');
    for (const char delimiter : {',', ';', '\t', '|'})
        read_all(text, delimiter);

    const std::vector<CsvFields> records = read_all(text, ',');
    std::string written;
    for (const CsvFields& record : records)
        append_csv_row(written, record);
    std::string unified;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\r' && i + 1 < written.size() && written[i + 1] == '\n') continue;
        unified += written[i];
    }
    require(read_all(unified, ',') == records);
    return 0;
}
