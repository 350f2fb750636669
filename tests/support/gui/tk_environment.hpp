#pragma once

// The one Tk runtime of a GUI test binary, as a gtest environment: it starts
// before the first test and ends after the last, so listing the tests needs
// no display.

#include <memory>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/runtime.hpp"

namespace tralvo::gui_test {

class TkEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<presentation::tk::Runtime> runtime_;
};

}  // namespace tralvo::gui_test
