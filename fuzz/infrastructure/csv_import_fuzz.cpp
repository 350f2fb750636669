// Feeds arbitrary files to both CSV readers and checks what they promise:
// a file fails only with a ValidationError on the field "berkas", and every
// row taken has a name without white space at its ends.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/importers/csv_importer.hpp"
#include "tralvo/text/whitespace.hpp"

namespace {

namespace fs = std::filesystem;
using tralvo::domain::ValidationError;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

const fs::path& input_file() {
    static const fs::path path = fs::temp_directory_path() /
                                 ("tralvo-csv-import-fuzz-" + std::to_string(::getpid()) + ".csv");
    return path;
}

bool is_trimmed(const std::string& s) {
    return !s.empty() && tralvo::text::strip_view(s).size() == s.size();
}

template <class Read>
void read_checked(Read read) {
    try {
        read();
    } catch (const ValidationError& e) {
        require(e.field() == "berkas");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(input_file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    read_checked([] {
        const auto result = tralvo::infrastructure::importers::read_factors_csv(input_file());
        require(result.skipped >= 0);
        for (const auto& row : result.rows)
            require(is_trimmed(row.name));
    });
    read_checked([] {
        const auto result = tralvo::infrastructure::importers::read_assessments_csv(input_file());
        for (const auto& row : result.rows)
            require(is_trimmed(row.factor_name));
    });
    return 0;
}
