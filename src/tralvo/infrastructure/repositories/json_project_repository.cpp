#include "tralvo/infrastructure/repositories/json_project_repository.hpp"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/mappers.hpp"
#include "tralvo/infrastructure/repositories/project_file.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/utils/logging_config.hpp"
#include "tralvo/utils/paths.hpp"

namespace tralvo::infrastructure::repositories {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const utils::Logger& logger() {
    static const utils::Logger& instance =
        utils::get_logger("tralvo.infrastructure.repositories.json_project_repository");
    return instance;
}

bool is_missing_file(const fs::filesystem_error& error) {
    return error.code() == std::errc::no_such_file_or_directory ||
           error.code() == std::errc::not_a_directory;
}

}  // namespace

JsonProjectRepository::JsonProjectRepository()
    : JsonProjectRepository(utils::documents_app_dir() / DEFAULT_FILENAME) {}

JsonProjectRepository::JsonProjectRepository(fs::path path)
    : path_(std::move(path)),
      shown_path_(platform::path_to_utf8(fs::path(path_).make_preferred())) {}

std::vector<domain::Project> JsonProjectRepository::list_all() {
    const Json::array_t records = read_raw();
    std::vector<domain::Project> projects;
    projects.reserve(records.size());
    try {
        for (const Json& record : records)
            projects.push_back(project_from_dict(record));
    } catch (const domain::ValidationError& error) {
        std::throw_with_nested(
            domain::ValidationError(error.field(), error.message() + ": " + shown_path_));
    } catch (const ConversionError& error) {
        std::throw_with_nested(ConversionError(std::string(error.what()) + ": " + shown_path_));
    }
    return projects;
}

std::optional<domain::Project> JsonProjectRepository::get(std::string_view project_id) {
    std::vector<domain::Project> projects = list_all();
    const auto it =
        std::find_if(projects.begin(), projects.end(),
                     [project_id](const auto& project) { return project.id == project_id; });
    if (it == projects.end()) return std::nullopt;
    return std::move(*it);
}

void JsonProjectRepository::save(const domain::Project& project) {
    Json::array_t records = read_raw();
    Json record = project_to_dict(project);
    const auto it = std::find_if(records.begin(), records.end(), [&project](const Json& stored) {
        return record_identity(stored) == project.id;
    });
    if (it != records.end()) {
        *it = std::move(record);
    } else {
        records.push_back(std::move(record));
    }
    write(std::move(records));
    logger().info("Proyek '{}' disimpan ke {}", project.name, shown_path_);
}

void JsonProjectRepository::remove(std::string_view project_id) {
    Json::array_t records = read_raw();
    const auto dropped = std::erase_if(records, [project_id](const Json& stored) {
        return record_identity(stored) == project_id;
    });
    if (dropped == 0) {
        throw domain::NotFoundError(fmt::format("Proyek '{}' tidak ditemukan", project_id));
    }
    write(std::move(records));
    logger().info("Proyek '{}' dihapus dari {}", project_id, shown_path_);
}

Json::array_t JsonProjectRepository::read_raw() const {
    std::string content;
    try {
        content = platform::read_file(path_);
    } catch (const fs::filesystem_error& error) {
        if (is_missing_file(error)) return {};
        throw;
    }
    return read_project_records(content, shown_path_);
}

void JsonProjectRepository::write(Json::array_t payload) const {
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path());
    platform::replace_file(path_, write_project_document(std::move(payload)));
}

}  // namespace tralvo::infrastructure::repositories
