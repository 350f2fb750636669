// The main() of every GUI test binary.

#include <gtest/gtest.h>

#include "tralvo/utils/logging_config.hpp"

#include "support/gui/tk_environment.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests look at DEBUG lines too, through LogCapture.
    tralvo::utils::setup_logging(tralvo::utils::LogLevel::debug);
    ::testing::AddGlobalTestEnvironment(new tralvo::test_support::gui::TkEnvironment);
    return RUN_ALL_TESTS();
}
