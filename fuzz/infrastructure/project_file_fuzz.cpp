// Feeds arbitrary bytes through the project-file reader and the record
// mappers, and checks what they promise: only the documented errors are
// thrown, writing the records read and reading them again gives the same
// records and the same text, and a record that becomes a project is written
// so that it reads back as that same project.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/mappers.hpp"
#include "tralvo/infrastructure/repositories/project_file.hpp"
#include "tralvo/text/utf8.hpp"

namespace {

using tralvo::domain::Project;
using Json = nlohmann::ordered_json;
namespace repositories = tralvo::infrastructure::repositories;

void require(bool condition) {
    if (!condition) __builtin_trap();
}

void check_record(const Json& record) {
    std::optional<Project> project;
    try {
        project = tralvo::infrastructure::project_from_dict(record);
    } catch (const tralvo::domain::ValidationError&) {
        return;
    } catch (const tralvo::infrastructure::ConversionError&) {
        return;
    }
    const Json stored = tralvo::infrastructure::project_to_dict(*project);
    const Project again = tralvo::infrastructure::project_from_dict(stored);
    require(again == *project);
    require(tralvo::infrastructure::project_to_dict(again) == stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    Json::array_t records;
    try {
        records = repositories::read_project_records(content, "projects.json");
    } catch (const repositories::DecodeError&) {
        require(!tralvo::text::is_valid_utf8(content));
        return 0;
    } catch (const tralvo::domain::AppError&) {
        return 0;
    }
    for (const Json& record : records)
        require(record.is_object());

    const std::string text = repositories::write_project_document(records);
    const Json::array_t reread = repositories::read_project_records(text, "projects.json");
    require(reread == records);
    require(repositories::write_project_document(reread) == text);

    for (const Json& record : records)
        check_record(record);
    return 0;
}
