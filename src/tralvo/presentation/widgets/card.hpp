#pragma once

// Card: a frame with a one-pixel border, an optional bold title and the
// padded content frame `body`. The caller places it.

#include <optional>
#include <string>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::presentation {

struct CardOptions {
    int padding = 16;  // around the title and `body`, in pixels
};

class Card : public tk::Widget {
  public:
    Card(const std::string& parent, Theme& theme, const std::string& title = {},
         CardOptions options = {});

    Theme& theme() const noexcept { return theme_; }
    // The bold title, when the card has one.
    const std::optional<std::string>& title_label() const noexcept { return title_label_; }
    const std::string& body() const noexcept { return body_; }

  private:
    Theme& theme_;
    std::optional<std::string> title_label_;
    std::string body_;
};

}  // namespace tralvo::presentation
