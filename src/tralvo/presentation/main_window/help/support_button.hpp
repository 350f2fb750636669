#pragma once

// "Buka Halaman Dukungan", the button of About and of the donation reminder:
// a primary button with the heart glyph that opens SUPPORT_URL and leaves
// the dialog as it was.
//
//   support_button_ = presentation::support_button(actions, host_);
//   pack(support_button_->path(), {.side = Side::Left});

#include <memory>
#include <string>

#include "tralvo/presentation/main_window/dialog_host.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

// The button under `parent`, not yet placed; a click opens the page through
// `host.open`.
std::shared_ptr<IconButton> support_button(const std::string& parent, const DialogHost& host);

}  // namespace tralvo::presentation
