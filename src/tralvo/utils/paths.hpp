#pragma once

// The program's folders. Nothing is cached: every call reads the
// environment afresh and re-creates a folder that has gone missing.
//
//   documents_dir()       the user's Documents folder (never created)
//   documents_app_dir()   the working folder: Documents/Tralvo, with
//                         projects.json and settings.json
//   default_export_dir()  the working folder's "ekspor"
//   app_data_dir()        the application data folder, with the first-run
//                         marker and the usage state
//   resource_path(rel)    a file shipped beside the executable
//
// Creating a folder that already exists is no error; any other failure to
// create one, such as a file standing in its place, is thrown as
// std::filesystem::filesystem_error with the system's error.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tralvo::utils {

// The name of the program's folder in Documents and in the application data
// base.
inline constexpr std::string_view kAppFolderName = "Tralvo";

std::filesystem::path documents_dir();
std::filesystem::path documents_app_dir();
std::filesystem::path default_export_dir();
std::filesystem::path app_data_dir();

// The absolute path of a resource; `relative` may use "/" between its
// parts ("assets/app.ico"). The file is not tested for existence.
std::filesystem::path resource_path(std::string_view relative);

// For tests: while one exists, resource_path resolves against `base`
// instead of the executable's folder. One at a time.
class ResourceBaseOverride {
  public:
    explicit ResourceBaseOverride(std::filesystem::path base);
    ~ResourceBaseOverride();
    ResourceBaseOverride(const ResourceBaseOverride&) = delete;
    ResourceBaseOverride& operator=(const ResourceBaseOverride&) = delete;
};

}  // namespace tralvo::utils
