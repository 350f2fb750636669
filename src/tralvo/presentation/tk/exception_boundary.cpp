#include "tralvo/presentation/tk/exception_boundary.hpp"

#include "tralvo/presentation/tk/tcl_error.hpp"
#include "tralvo/utils/logging_config.hpp"

namespace tralvo::presentation::tk::detail {

void report_callback_exception(const std::exception* error) noexcept {
    try {
        auto& log = utils::get_logger("presentation.tk");
        log.error("exception in UI callback: {}", error ? error->what() : "unknown exception");
        if (const auto* tcl = dynamic_cast<const TclError*>(error);
            tcl && !tcl->error_info().empty())
            log.debug("Tcl trace: {}", tcl->error_info());
    } catch (...) {
        // Nothing more can be done about a line that cannot be logged.
    }
}

}  // namespace tralvo::presentation::tk::detail
