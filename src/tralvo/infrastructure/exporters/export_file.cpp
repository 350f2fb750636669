/*
 * Settles the final path and creates its folders first, then leaves the replacing of the file to
 * the platform layer.
 */
#include "tralvo/infrastructure/exporters/export_file.hpp"

#include "tralvo/infrastructure/exporters/file_names.hpp"
#include "tralvo/platform/platform.hpp"

namespace tralvo::infrastructure::exporters {

std::filesystem::path export_target(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path target = force_suffix(path, suffix);
    // A bare file name has no parent path, so there is no folder to create.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    return target;
}

void write_export(const std::filesystem::path& target, std::string_view bytes) {
    platform::replace_file(target, bytes, platform::ReplaceMode::chosen_file);
}

}  // namespace tralvo::infrastructure::exporters
