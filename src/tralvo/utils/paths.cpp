/*
 * Builds the program's folder paths on top of the platform's base folders and locates resource
 * files. The folders below those bases are created when asked for. Resources resolve against the
 * executable's folder unless a ResourceBaseOverride has set another base, shared under a mutex.
 */
#include "tralvo/utils/paths.hpp"

#include <mutex>

#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"

namespace tralvo::utils {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kExportFolderName = "ekspor";

fs::path created(fs::path folder) {
    // Makes missing parents too, accepts a folder that already exists, and throws when creation
    // fails.
    fs::create_directories(folder);
    return folder;
}

struct ResourceBase {
    std::mutex mutex;
    std::optional<fs::path> path;
};

ResourceBase& resource_base() {
    static auto* instance = new ResourceBase;
    return *instance;
}

}  // namespace

fs::path documents_dir() {
    return platform::documents_dir();
}

fs::path documents_app_dir() {
    return created(documents_dir() / platform::path_from_utf8(kAppFolderName));
}

fs::path default_export_dir() {
    return created(documents_app_dir() / platform::path_from_utf8(kExportFolderName));
}

fs::path app_data_dir() {
    return created(platform::app_data_base() / platform::path_from_utf8(kAppFolderName));
}

fs::path resource_path(std::string_view relative) {
    fs::path base;
    {
        auto& override_base = resource_base();
        std::lock_guard lock(override_base.mutex);
        if (override_base.path) base = *override_base.path;
    }
    // An override holding an empty path counts as none.
    if (base.empty()) base = platform::executable_dir();
    return base / platform::path_from_utf8(relative).make_preferred();
}

ResourceBaseOverride::ResourceBaseOverride(fs::path base) {
    auto& override_base = resource_base();
    std::lock_guard lock(override_base.mutex);
    override_base.path = std::move(base);
}

ResourceBaseOverride::~ResourceBaseOverride() {
    auto& override_base = resource_base();
    std::lock_guard lock(override_base.mutex);
    // Clears the base instead of restoring an earlier one, so overrides don't nest.
    override_base.path.reset();
}

}  // namespace tralvo::utils
