// Feeds arbitrary files to both CSV readers and checks what they promise:
// a file fails only with a ValidationError on the field "berkas", and every
// row taken has a name without white space at its ends.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/mman.h>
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

// The input as a file that lives in memory only and is reached by a path,
// so that nothing stays on disk however the process ends (a crash and a
// time-out included).
class InputFile {
  public:
    InputFile() : fd_(::memfd_create("tralvo-csv-import-fuzz", MFD_CLOEXEC)) {
        require(fd_ >= 0);
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }

    const fs::path& path() const { return path_; }

    void hold(const std::uint8_t* data, std::size_t size) const {
        require(::ftruncate(fd_, 0) == 0);
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            require(n > 0);
            done += static_cast<std::size_t>(n);
        }
    }

  private:
    int fd_;
    fs::path path_;
};

const fs::path& input_file(const std::uint8_t* data, std::size_t size) {
    static const InputFile file;
    file.hold(data, size);
    return file.path();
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
    const fs::path& input = input_file(data, size);
    read_checked([&] {
        const auto result = tralvo::infrastructure::importers::read_factors_csv(input);
        require(result.skipped >= 0);
        for (const auto& row : result.rows)
            require(is_trimmed(row.name));
    });
    read_checked([&] {
        const auto result = tralvo::infrastructure::importers::read_assessments_csv(input);
        for (const auto& row : result.rows)
            require(is_trimmed(row.factor_name));
    });
    return 0;
}
