#include "tralvo/app/app.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/config/constants.hpp"
#include "tralvo/config/settings.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/presentation.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

namespace tralvo::app {
namespace {

namespace tk = presentation::tk;

// The project store and the service over it, which loads every project now.
// A store that cannot be read is shown in the settings' theme, titled with
// the program's name; then its error goes on to the caller.
std::unique_ptr<application::ProjectService> open_projects(const config::AppSettings& settings) {
    try {
        return std::make_unique<application::ProjectService>(
            std::make_shared<infrastructure::repositories::JsonProjectRepository>(),
            application::ProjectServiceOptions{.initial_project_id = settings.last_project_id,
                                               .identity_source = platform::secure_random});
    } catch (const std::exception& error) {
        presentation::Theme theme(".");
        theme.apply(settings.theme_mode);
        tk::call("wm", "title", ".", config::APP_NAME);
        // The empty root in the middle of the screen, so that the dialog
        // centred over it is too.
        const auto half_free = [](const char* screen, const char* own) {
            return std::max<std::int64_t>(0, (tk::call("winfo", screen, ".").to_int() -
                                              tk::call("winfo", own, ".").to_int()) /
                                                 2);
        };
        tk::call("wm", "geometry", ".",
                 "+" + std::to_string(half_free("screenwidth", "reqwidth")) + "+" +
                     std::to_string(half_free("screenheight", "reqheight")));
        presentation::show_error(".", theme, std::string(config::APP_NAME), error.what());
        throw;
    }
}

}  // namespace

void run() {
    platform::enable_dpi_awareness();
    utils::setup_logging();
    const utils::Logger& log = utils::get_logger("app");
    log.info("Menjalankan aplikasi Tralvo");

    tk::Runtime runtime;
    config::AppSettings settings = config::AppSettings::load();
    const std::unique_ptr<application::ProjectService> service = open_projects(settings);
    {
        presentation::MainWindow window(".", *service, settings);
        runtime.main_loop();
    }
    log.info("Aplikasi ditutup");
}

}  // namespace tralvo::app
