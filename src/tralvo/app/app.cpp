#include "tralvo/app/app.hpp"

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "tralvo/app/start_error.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/config/settings.hpp"
#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/platform/file_lock.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/presentation/presentation.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"
#include "tralvo/utils/paths.hpp"

namespace tralvo::app {
namespace {

namespace fs = std::filesystem;
namespace tk = presentation::tk;
using Service = std::unique_ptr<application::ProjectService>;

// Beside projects.json, which it guards.
constexpr std::string_view kLockFileName = "projects.json.lock";

// One program per data folder: two would each save their own copy of a
// project over the other's changes. The lock lasts as long as the program;
// while another program holds it, AppError with the text to show.
platform::FileLock lock_data_folder() {
    const fs::path folder = utils::documents_app_dir();
    std::optional<platform::FileLock> lock =
        platform::FileLock::try_lock(folder / platform::path_from_utf8(kLockFileName));
    if (!lock) {
        throw domain::AppError("Tralvo sudah terbuka dengan folder data ini:\n" +
                               platform::path_to_utf8(folder) +
                               "\n\nGunakan jendela Tralvo yang sudah terbuka, atau tutup jendela "
                               "itu lebih dahulu.");
    }
    return std::move(*lock);
}

// From this size on, projects.json is read on a thread while Tcl and Tk
// start; a smaller one after them. While a second thread runs, every stdio
// call takes a lock, and Tk's start reads the X input method's tables a
// character at a time: on a small file that costs more than the thread
// saves.
constexpr std::uintmax_t kReadAlongsideFrom = std::uintmax_t{1} << 20;

bool worth_a_thread() {
    std::error_code error;
    const std::uintmax_t size =
        fs::file_size(utils::documents_app_dir() /
                          platform::path_from_utf8(infrastructure::repositories::DEFAULT_FILENAME),
                      error);
    return !error && size >= kReadAlongsideFrom;
}

// The project store and the service over it, which loads every project.
Service open_projects(const config::AppSettings& settings) {
    return std::make_unique<application::ProjectService>(
        std::make_shared<infrastructure::repositories::JsonProjectRepository>(),
        application::ProjectServiceOptions{.initial_project_id = settings.last_project_id,
                                           .identity_source = platform::secure_random});
}

}  // namespace

void run() {
    platform::enable_dpi_awareness();
    utils::setup_logging();
    const utils::Logger& log = utils::get_logger("app");
    log.info("Menjalankan aplikasi Tralvo");

    config::AppSettings settings = config::AppSettings::load();
    std::optional<platform::FileLock> lock;
    try {
        lock = lock_data_folder();
    } catch (const domain::AppError& refused) {
        // Another program has the folder: say so, and write nothing.
        tk::Runtime runtime;
        show_start_error(settings, refused.what());
        throw;
    } catch (const fs::filesystem_error& error) {
        // No lock to be had at all (a file system without locks): the
        // folder is used without one.
        log.warning("Folder data tidak dapat dikunci: {}", error.what());
    }

    std::future<Service> loading;
    if (worth_a_thread())
        loading = std::async(std::launch::async, [&settings] { return open_projects(settings); });
    tk::Runtime runtime;
    Service service;
    try {
        service = loading.valid() ? loading.get() : open_projects(settings);
    } catch (const std::exception& error) {
        // A store that cannot be read is shown; then its error goes on.
        show_start_error(settings, error.what());
        throw;
    }
    {
        presentation::MainWindow window(".", *service, settings);
        runtime.main_loop();
    }
    log.info("Aplikasi ditutup");
}

}  // namespace tralvo::app
