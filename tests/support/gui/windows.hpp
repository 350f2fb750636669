#pragma once

// Small windows for GUI tests.

#include <string>

namespace tralvo::test_support::gui {

// A frame of that size packed into `parent` and shown (Tk delivers generated
// events only to mapped windows).
std::string mapped_frame(const std::string& parent = ".", int width = 200, int height = 100);

}  // namespace tralvo::test_support::gui
