/*
 * Owns the Tk runtime of the test program and keeps a pointer to its environment, through which a
 * free function can replace the runtime between two uses.
 */
#include "support/gui/tk_environment.hpp"

#include "tralvo/presentation/tk/tcl_error.hpp"

namespace tralvo::test_support::gui {
namespace {

TkEnvironment* g_environment = nullptr;

}  // namespace

void TkEnvironment::SetUp() {
    g_environment = this;
    try {
        runtime_ = std::make_unique<presentation::tk::Runtime>();
    } catch (const presentation::tk::TclError& error) {
        FAIL() << "Tk did not start (is there an X display?): " << error.what();
    }
}

void TkEnvironment::TearDown() {
    runtime_.reset();
    g_environment = nullptr;
}

void restart_runtime(const std::function<void()>& while_down) {
    ASSERT_NE(g_environment, nullptr);
    // The old runtime is destroyed before the new one is built, so the two never overlap.
    g_environment->runtime_.reset();
    while_down();
    g_environment->runtime_ = std::make_unique<presentation::tk::Runtime>();
}

}  // namespace tralvo::test_support::gui
