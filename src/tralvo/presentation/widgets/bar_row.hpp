#pragma once

// BarRow: one metric row: its name in a label of fixed width, a bar whose
// length is the value's share of a total, and the value itself. The caller
// places it.

#include <cstdint>
#include <string>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::presentation {

class BarRow : public tk::Widget {
  public:
    // `color`: "#rrggbb", the colour of the filled bar.
    BarRow(const std::string& parent, Theme& theme, const std::string& label,
           const std::string& color);

    // Shows `value` and fills value / total of the track, limited to the
    // range from empty to full; a total of 0 leaves the bar empty.
    void set_value(std::int64_t value, std::int64_t total);

    const std::string& track() const noexcept { return track_; }
    const std::string& bar() const noexcept { return bar_; }
    const std::string& value_label() const noexcept { return value_; }

  private:
    std::string label_;
    std::string track_;
    std::string bar_;
    std::string value_;
};

}  // namespace tralvo::presentation
