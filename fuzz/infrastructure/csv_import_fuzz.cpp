// Feeds arbitrary files to both CSV readers and checks what they promise:
// a file fails only with a ValidationError on the field "berkas", and every
// row taken has a name without white space at its ends. An input of one
// byte from 0 to 4 chooses instead what stands at the path: a named pipe
// without a writer, an endless device, a sparse file past the bound, a
// folder or nothing; each must fail at once with its own error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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

// A path to a file of another kind that leaves nothing on disk: reached
// through a descriptor of this process, its name already removed.
std::string held_path(int fd) {
    require(fd >= 0);
    return "/proc/self/fd/" + std::to_string(fd);
}

std::string named_pipe() {
    const fs::path folder = fs::temp_directory_path();
    const fs::path fifo = folder / ("tralvo-csv-import-fuzz-" + std::to_string(::getpid()));
    require(::mkfifo(fifo.c_str(), 0600) == 0);
    const int fd = ::open(fifo.c_str(), O_PATH | O_CLOEXEC);
    require(::unlink(fifo.c_str()) == 0);
    return held_path(fd);
}

std::string sparse_file_past_the_bound() {
    const int fd = ::memfd_create("tralvo-csv-import-fuzz-large", MFD_CLOEXEC);
    require(fd >= 0 && ::ftruncate(fd, (off_t{256} << 20) + 1) == 0);
    return held_path(fd);
}

struct SpecialFile {
    std::string path;
    std::string_view message;  // the whole message, or how it begins
    bool whole;
};

const SpecialFile& special_file(std::uint8_t kind) {
    static const SpecialFile files[] = {
        {named_pipe(), "gagal membaca berkas: berkas bukan berkas biasa", true},
        {"/dev/zero", "gagal membaca berkas: berkas bukan berkas biasa", true},
        {sparse_file_past_the_bound(),
         "gagal membaca berkas: berkas terlalu besar (268.435.457 byte; batasnya 268.435.456 "
         "byte)",
         true},
        {fs::temp_directory_path().string(), "gagal membaca berkas: ", false},
        {(fs::temp_directory_path() / "tidak-ada.csv").string(), "gagal membaca berkas: ", false},
    };
    return files[kind];
}

constexpr std::uint8_t kSpecialKinds = 5;

template <class Read>
void refused_as(const SpecialFile& file, Read read) {
    try {
        read(fs::path(file.path));
    } catch (const ValidationError& e) {
        require(e.field() == "berkas");
        require(file.whole ? e.message() == file.message : e.message().starts_with(file.message));
        return;
    }
    require(false);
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
    if (size == 1 && data[0] < kSpecialKinds) {
        const SpecialFile& file = special_file(data[0]);
        refused_as(file, [](const fs::path& p) {
            tralvo::infrastructure::importers::read_factors_csv(p);
        });
        refused_as(file, [](const fs::path& p) {
            tralvo::infrastructure::importers::read_assessments_csv(p);
        });
        return 0;
    }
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
