#include "support/gui/tk_environment.hpp"

#include "tralvo/presentation/tk/tcl_error.hpp"

namespace tralvo::gui_test {

void TkEnvironment::SetUp() {
    try {
        runtime_ = std::make_unique<presentation::tk::Runtime>();
    } catch (const presentation::tk::TclError& error) {
        FAIL() << "Tk did not start (is there an X display?): " << error.what();
    }
}

void TkEnvironment::TearDown() {
    runtime_.reset();
}

}  // namespace tralvo::gui_test
