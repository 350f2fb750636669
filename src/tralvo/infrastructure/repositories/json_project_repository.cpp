/*
 * Stores projects as records of one JSON document and chooses, for each save, between patching
 * known text and rebuilding the document from the file. Listing fills content_ through the reader
 * and keeps the parsed records in listed_; written_ holds the text last written with the place of
 * its records. A save trusts either one only after comparing it with the file, and otherwise reads
 * and parses again. As listed_ depends on content_ and the reader, it is dropped before they are
 * used again. These buffers are shared by the operations without a lock.
 */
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
#include "tralvo/platform/followed_link.hpp"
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

// A path that runs through a plain file, such as a/b.json where a is a file, counts as missing
// too.
bool is_missing_file(const fs::filesystem_error& error) {
    return error.code() == std::errc::no_such_file_or_directory ||
           error.code() == std::errc::not_a_directory;
}

}  // namespace

JsonProjectRepository::JsonProjectRepository()
    : JsonProjectRepository(utils::documents_app_dir() / DEFAULT_FILENAME) {}

// shown_path_ is built from the member path_, which is declared before it and so already set; the
// parameter has been moved from by then.
JsonProjectRepository::JsonProjectRepository(fs::path path)
    : path_(std::move(path)),
      shown_path_(platform::path_to_utf8(fs::path(path_).make_preferred())),
      reader_(std::make_unique<utils::JsonReader>()) {
    // What saves of an earlier run left when they were killed, beside the
    // file a link names. A link that cannot be followed fails the first
    // read or write instead.
    try {
        platform::remove_stale_replacements(platform::followed_link(path_));
    } catch (const fs::filesystem_error&) {
    }
}

// Only std::bad_alloc is translated; other exceptions pass through. The return type follows the
// operation, so it serves lambdas that return a list and those that return nothing.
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

// Defined here because the header only declares JsonReader, and destroying the unique_ptr needs
// the complete type.
JsonProjectRepository::~JsonProjectRepository() = default;

std::vector<domain::Project> JsonProjectRepository::list_all() {
    return within_memory([this] {
        // Must come before the read, which overwrites the bytes these records rest on.
        listed_.reset();
        if (!read_file_into(content_)) return std::vector<domain::Project>();
        listed_ = read_project_records(*reader_, content_, shown_path_);
        std::vector<domain::Project> projects;
        projects.reserve(listed_->size());
        // One record that cannot become a project fails the whole listing. listed_ stays set even
        // then, so a later save can still use the listed text.
        try {
            for (const utils::JsonValue& record : *listed_)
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

// Goes through list_all, so a bad record anywhere in the file makes this throw, even when the
// wanted project is sound.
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
        // The file is compared only when written_ is known; a change by another process makes this
        // false.
        bool in_place = written_.known() && platform::file_holds(path_, written_.text());
        // The first save after a listing: the text listed serves as well
        // when the file still holds it and it is in the program's form, but
        // for the project's own record, which is replaced anyway.
        if (!in_place && listed_ && platform::file_holds(path_, content_)) {
            const auto own = std::find_if(
                listed_->begin(), listed_->end(),
                [&](const auto& record) { return record_identity(record) == project.id; });
            // The index of the record about to be replaced, whose form does not matter. With
            // records A, B, C and a save of C it is 2; for a new project it stays empty and no
            // record is exempt.
            std::optional<std::size_t> unchecked;
            if (own != listed_->end()) unchecked = static_cast<std::size_t>(own - listed_->begin());
            if (auto spans = written_record_spans(content_, *listed_, unchecked)) {
                written_.keep(content_, std::move(*spans));
                in_place = true;
            }
        }
        // Dropped on both paths: the file is about to change, and the general path below reads
        // into content_ again.
        listed_.reset();
        if (in_place) {
            written_.put(project.id, [&](std::string& out) {
                append_project_record(out, project, kRecordLevel);
            });
            write(written_.text());
            // Reached only when write did not throw.
            written_.written();
            return;
        }
        // Forgotten before anything can fail, so an error further down leaves no old text for the
        // next save to rely on.
        written_.forget();
        record_.clear();
        append_project_record(record_, project, kRecordLevel);
        const bool found = read_file_into(content_);
        StoredRecords records(*reader_, found ? &content_ : nullptr, shown_path_);
        records.put(project.id, record_);
        std::vector<RecordSpan> spans;
        // From here content_ holds the new document, and the spans refer to that text.
        records.document(content_, &spans);
        write(content_);
        // Kept only after the write succeeded, which lets the next save take the short way.
        written_.keep(content_, std::move(spans));
    });
    logger().info("Proyek '{}' disimpan ke {}", project.name, shown_path_);
}

void JsonProjectRepository::remove(std::string_view project_id) {
    within_memory([&] {
        listed_.reset();
        const bool found = read_file_into(content_);
        StoredRecords records(*reader_, found ? &content_ : nullptr, shown_path_);
        // Throws before written_ is touched or the file written, so an unknown identity leaves
        // both as they were.
        if (records.remove(project_id) == 0) {
            throw domain::NotFoundError(fmt::format("Proyek '{}' tidak ditemukan", project_id));
        }
        std::vector<RecordSpan> spans;
        records.document(content_, &spans);
        written_.forget();
        write(content_);
        written_.keep(content_, std::move(spans));
    });
    logger().info("Proyek '{}' dihapus dari {}", project_id, shown_path_);
}

bool JsonProjectRepository::read_file_into(std::string& buffer) {
    try {
        // The padding asks for spare room behind the text, because simdjson may read past the end
        // of its input.
        platform::read_file(path_, kMaxProjectFileSize, buffer, simdjson::SIMDJSON_PADDING);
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
        // A missing file is an ordinary empty store, while errors such as denied access go on to
        // the caller with their type intact.
        if (is_missing_file(error)) return false;
        throw;
    }
}

void JsonProjectRepository::write(std::string_view document) {
    // A link is followed to the file it names, which is replaced in its own
    // folder; a link that names nothing yet is followed to where it points.
    const fs::path target = platform::followed_link(path_);
    // A bare file name has no parent folder to create.
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    // Before: so that a save killed now leaves its own file and no other.
    // After: what a save of another process left meanwhile.
    platform::remove_stale_replacements(target);
    platform::replace_file(target, document);
    platform::remove_stale_replacements(target);
}

}  // namespace tralvo::infrastructure::repositories
