#pragma once

// A canvas that keeps what is drawn, page by page, with the graphics state in
// force at each call, so that layout can be checked by its geometry.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tralvo/infrastructure/pdf/canvas.hpp"
#include "tralvo/infrastructure/pdf/shapes.hpp"

namespace tralvo::infrastructure::pdf {

struct RecordedText {
    double x = 0.0;
    double y = 0.0;
    std::vector<TextRun> runs;
    Color fill;

    std::string text() const;  // the characters shown, as UTF-8
    double width() const;      // by the standard font metrics
};

// Shapes in page coordinates, each with the colours and line width in force.
using RecordedOp = std::variant<RecordedText, Rect, Line, Circle>;

struct RecordedPage {
    double width = 0.0;
    double height = 0.0;
    std::vector<RecordedOp> ops;  // in drawing order

    template <typename T>
    std::vector<T> all() const {
        std::vector<T> found;
        for (const auto& op : ops) {
            if (const auto* item = std::get_if<T>(&op)) found.push_back(*item);
        }
        return found;
    }
};

class RecordingCanvas final : public Canvas {
  public:
    const std::vector<RecordedPage>& pages() const noexcept { return pages_; }

    void page_begin(double width, double height) override;
    // Throws std::logic_error when a saved state was not restored.
    void page_end() override;
    void save_state() override;
    // Throws std::logic_error without a saved state.
    void restore_state() override;
    void fill_rgb(Color color) override { state_.fill = color; }
    void stroke_rgb(Color color) override { state_.stroke = color; }
    void line_width(double width) override { state_.line_width = width; }
    void dash(std::span<const std::uint16_t> pattern) override;
    void rect_fill(double x, double y, double width, double height) override;
    void line(double x1, double y1, double x2, double y2) override;
    void circle_fill_stroke(double x, double y, double radius) override;
    void text(double x, double y, const std::vector<TextRun>& runs) override;

  private:
    using State = GraphicsState;

    RecordedPage& page();  // throws std::logic_error outside a page

    std::vector<RecordedPage> pages_;
    bool page_open_ = false;
    State state_;
    std::vector<State> saved_;
};

}  // namespace tralvo::infrastructure::pdf
