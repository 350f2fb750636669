#pragma once

// The page and its one frame. The frame fills the space inside the margins
// and keeps its content a padding away from its edges.

namespace tralvo::infrastructure::pdf {

inline constexpr double kMm = 72.0 / 25.4;  // points
inline constexpr double kCm = 72.0 / 2.54;

struct PageGeometry {
    double page_width = 210.0 * kMm;  // A4 portrait: 595.276 × 841.89 pt
    double page_height = 297.0 * kMm;
    double left_margin = 0.0;
    double right_margin = 0.0;
    double top_margin = 0.0;
    double bottom_margin = 0.0;
    double frame_padding = 6.0;

    // A4 portrait with the same margin on all four sides.
    static constexpr PageGeometry a4(double margin) noexcept {
        return PageGeometry{210.0 * kMm, 297.0 * kMm, margin, margin, margin, margin, 6.0};
    }

    // The frame: page less margins.
    constexpr double text_width() const noexcept { return page_width - left_margin - right_margin; }
    constexpr double text_height() const noexcept {
        return page_height - top_margin - bottom_margin;
    }
    // The frame less its padding, where the content goes.
    constexpr double inner_left() const noexcept { return left_margin + frame_padding; }
    constexpr double inner_width() const noexcept { return text_width() - 2.0 * frame_padding; }
    constexpr double inner_bottom() const noexcept { return bottom_margin + frame_padding; }
    constexpr double inner_top() const noexcept { return page_height - top_margin - frame_padding; }
};

}  // namespace tralvo::infrastructure::pdf
