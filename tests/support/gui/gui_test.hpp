#pragma once

// GuiTest: the fixture of every GUI test.
//
// SetUp shows "." at 1000x700+0+0 with "tk scaling" 1.3333333333 (96 dpi)
// and notes what the binding holds. TearDown destroys every child of ".",
// releases grabs, drops the callbacks of "." and all timers, and then fails
// the test when more commands, timers, traces, objects or destroy hooks are
// alive than before it: a test leaves nothing behind.

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/registry.hpp"

namespace tralvo::test_support::gui {

class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    presentation::tk::RegistryCounts baseline_;
};

}  // namespace tralvo::test_support::gui
