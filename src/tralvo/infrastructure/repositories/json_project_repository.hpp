#pragma once

// Every project of the user in one JSON file, projects.json in the working
// folder. The file is the only state: each operation looks at it afresh,
// and saving or removing rewrites it whole through a fresh temporary file
// that is synced and then renamed over it, so the file always holds either
// the old or the new document. When the file is a symbolic link (kept in a
// synced folder, say), the file it names is replaced in its own folder and
// the link stays. Temporary files that killed saves left beside the file
// are removed when the store is made and around each save or removal. A
// save that finds the file as this store last wrote it, or as it last
// listed it when that text is in the program's own form, replaces the one
// record in that text, without reading the file whole, parsing it or
// writing out the other records.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/application/ports.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/repositories/written_document.hpp"

namespace tralvo::utils {
class JsonReader;
}

namespace tralvo::infrastructure::repositories {

inline constexpr std::string_view DEFAULT_FILENAME = "projects.json";

// The largest project file that is read: far beyond any real workspace (ten
// thousand factors take a few megabytes), and small enough to be read whole
// on any machine the program runs on.
inline constexpr std::uintmax_t kMaxProjectFileSize = std::uintmax_t{512} << 20;

// Errors about a damaged file end with the file's path: the AppError texts
// "Berkas data tidak valid (JSON rusak): <path>" and "Struktur berkas data
// tidak dikenali: <path>", a DecodeError for bytes that are not UTF-8, and
// the ValidationError or ConversionError of a record that cannot become a
// project (its message followed by ": " and the path, the original nested).
// A file that is not a regular file, or is larger than kMaxProjectFileSize,
// is refused before it is read, and running out of memory on a file is
// reported, both as AppError texts ending with the path. Other errors of the
// file system pass unchanged. A damaged or refused file is never
// overwritten: saving and removing fail on it before they write.
class JsonProjectRepository : public application::ProjectRepository {
  public:
    // The project file in the working folder, which is created if missing.
    JsonProjectRepository();
    // The project file at `path`, used as given; nothing is created until
    // the first write.
    explicit JsonProjectRepository(std::filesystem::path path);

    const std::filesystem::path& path() const noexcept { return path_; }

    // The projects of the file in file order; none when there is no file.
    std::vector<domain::Project> list_all() override;

    // The first project of the file with the identity, or nothing.
    std::optional<domain::Project> get(std::string_view project_id) override;

    // Replaces the first record with the project's identity, or appends the
    // project's record after all others. The other records are written back
    // as they were read, even those that cannot become a project.
    void save(const domain::Project& project) override;

    // Removes every record with the identity. Throws NotFoundError "Proyek
    // '<id>' tidak ditemukan", leaving the file untouched, when there is none.
    void remove(std::string_view project_id) override;

    ~JsonProjectRepository() override;
    JsonProjectRepository(const JsonProjectRepository&) = delete;
    JsonProjectRepository& operator=(const JsonProjectRepository&) = delete;

  private:
    // Reads the file into `buffer`; false when there is no file.
    bool read_file_into(std::string& buffer);
    // What `operation` gives, with running out of memory reported as an
    // AppError that names the file.
    template <class Operation>
    auto within_memory(Operation operation) const -> decltype(operation());
    // Replaces the file with `document`.
    void write(std::string_view document);

    std::filesystem::path path_;
    std::string shown_path_;  // the path as the messages show it
    // The memory of the last read, used again by the next: reading a large
    // file into fresh memory costs more than parsing it.
    std::unique_ptr<utils::JsonReader> reader_;
    std::string content_;  // the bytes the reader read last
    std::string record_;   // the text of a record being saved
    // The records of content_ as the last listing read them, while content_
    // and the reader still hold them.
    std::optional<std::vector<utils::JsonValue>> listed_;
    WrittenDocument written_;
};

}  // namespace tralvo::infrastructure::repositories
