#pragma once

// The one Tk runtime of a GUI test binary, as a gtest environment: it starts
// before the first test and ends after the last, so listing the tests needs
// no display.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/runtime.hpp"

namespace tralvo::test_support::gui {

class TkEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;

  private:
    friend void restart_runtime(const std::function<void()>& while_down);
    std::unique_ptr<presentation::tk::Runtime> runtime_;
};

// Ends the runtime (as the program's exit does), runs `while_down` with no
// runtime, and starts a new one. For tests of the teardown itself.
void restart_runtime(const std::function<void()>& while_down);

}  // namespace tralvo::test_support::gui
