#include "tralvo/infrastructure/repositories/json_project_repository.hpp"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/mappers.hpp"
#include "tralvo/infrastructure/repositories/project_file.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/text/number_format.hpp"
#include "tralvo/utils/json_text.hpp"
#include "tralvo/utils/logging_config.hpp"
#include "tralvo/utils/paths.hpp"

namespace tralvo::infrastructure::repositories {
namespace {

namespace fs = std::filesystem;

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
      shown_path_(platform::path_to_utf8(fs::path(path_).make_preferred())),
      reader_(std::make_unique<utils::JsonReader>()) {
    // What saves of an earlier run left when they were killed.
    platform::remove_stale_replacements(path_);
}

template <class Operation>
auto JsonProjectRepository::within_memory(Operation operation) const -> decltype(operation()) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        // What the operation held is freed by now.
        throw domain::AppError(
            fmt::format("Memori tidak cukup untuk mengolah berkas data: {}", shown_path_));
    }
}

JsonProjectRepository::~JsonProjectRepository() = default;

std::vector<domain::Project> JsonProjectRepository::list_all() {
    return within_memory([this] {
        if (!read_content()) return std::vector<domain::Project>();
        const std::vector<utils::JsonValue> records =
            read_project_records(*reader_, content_, shown_path_);
        std::vector<domain::Project> projects;
        projects.reserve(records.size());
        try {
            for (const utils::JsonValue& record : records)
                projects.push_back(project_from_dict(record));
        } catch (const domain::ValidationError& error) {
            std::throw_with_nested(
                domain::ValidationError(error.field(), error.message() + ": " + shown_path_));
        } catch (const ConversionError& error) {
            std::throw_with_nested(ConversionError(std::string(error.what()) + ": " + shown_path_));
        }
        return projects;
    });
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
    within_memory([&] {
        const bool found = read_content();
        const nlohmann::ordered_json record = project_to_dict(project);
        std::vector<RecordSpan> spans;
        if (!found || !written_.put(content_, project.id, record, spans)) {
            StoredRecords records(*reader_, found ? &content_ : nullptr, shown_path_);
            records.put(project.id, record);
            records.document(content_, &spans);
        }
        write(content_, std::move(spans));
    });
    logger().info("Proyek '{}' disimpan ke {}", project.name, shown_path_);
}

void JsonProjectRepository::remove(std::string_view project_id) {
    within_memory([&] {
        StoredRecords records(*reader_, read_content() ? &content_ : nullptr, shown_path_);
        if (records.remove(project_id) == 0) {
            throw domain::NotFoundError(fmt::format("Proyek '{}' tidak ditemukan", project_id));
        }
        std::vector<RecordSpan> spans;
        records.document(content_, &spans);
        write(content_, std::move(spans));
    });
    logger().info("Proyek '{}' dihapus dari {}", project_id, shown_path_);
}

bool JsonProjectRepository::read_content() {
    try {
        platform::read_file(path_, kMaxProjectFileSize, content_, simdjson::SIMDJSON_PADDING);
        return true;
    } catch (const platform::FileRefused& refused) {
        if (refused.reason() == platform::FileRefused::Reason::not_regular) {
            throw domain::AppError(fmt::format("Berkas data bukan berkas biasa: {}", shown_path_));
        }
        throw domain::AppError(
            fmt::format("Berkas data terlalu besar ({} byte; batasnya {} byte): {}",
                        text::format_grouped(refused.size()),
                        text::format_grouped(kMaxProjectFileSize), shown_path_));
    } catch (const fs::filesystem_error& error) {
        if (is_missing_file(error)) return false;
        throw;
    }
}

void JsonProjectRepository::write(std::string_view document, std::vector<RecordSpan> spans) {
    // Until the file is known to hold the document, it may hold anything.
    written_.forget();
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path());
    // Before: so that a save killed now leaves its own file and no other.
    // After: what a save of another process left meanwhile.
    platform::remove_stale_replacements(path_);
    platform::replace_file(path_, document);
    written_.keep(document, std::move(spans));
    platform::remove_stale_replacements(path_);
}

}  // namespace tralvo::infrastructure::repositories
