/*
 * Keeps drawing calls as data, page by page, instead of producing a file. Colours, line width and
 * dash pattern live in a current state, and each shape is stored with a copy of the values that
 * apply to it, so later changes do not affect it. Misuse of the call order throws
 * std::logic_error.
 */
#include "tralvo/infrastructure/pdf/recording_canvas.hpp"

#include <stdexcept>

#include "tralvo/infrastructure/pdf/font_metrics.hpp"
#include "tralvo/infrastructure/pdf/text_runs.hpp"

namespace tralvo::infrastructure::pdf {

std::string RecordedText::text() const {
    return decode_runs(runs);
}

double RecordedText::width() const {
    return FontMetrics::standard().width(runs);
}

void RecordingCanvas::page_begin(double width, double height) {
    if (page_open_) throw std::logic_error("page_begin inside a page");
    pages_.push_back(RecordedPage{width, height, {}});
    page_open_ = true;
    // Each page starts from the default state; nothing set on the page before carries over.
    state_ = State{};
}

void RecordingCanvas::page_end() {
    if (!page_open_) throw std::logic_error("page_end outside a page");
    // Every save_state must be matched on the same page, so the stack is empty whenever a page
    // begins.
    if (!saved_.empty()) throw std::logic_error("graphics state saved but not restored");
    page_open_ = false;
}

void RecordingCanvas::save_state() {
    // Called only for its check that a page is open.
    page();
    saved_.push_back(state_);
}

void RecordingCanvas::restore_state() {
    page();
    if (saved_.empty()) throw std::logic_error("restore_state without save_state");
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void RecordingCanvas::dash(std::span<const std::uint16_t> pattern) {
    // Needs no open page, but a pattern set between pages is lost when page_begin resets the
    // state.
    state_.dash.assign(pattern.begin(), pattern.end());
}

void RecordingCanvas::rect_fill(double x, double y, double width, double height) {
    page().ops.emplace_back(Rect{x, y, width, height, state_.fill});
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2) {
    page().ops.emplace_back(Line{x1, y1, x2, y2, state_.stroke, state_.line_width, state_.dash});
}

void RecordingCanvas::circle_fill_stroke(double x, double y, double radius) {
    page().ops.emplace_back(Circle{x, y, radius, state_.fill, state_.stroke, state_.line_width});
}

void RecordingCanvas::text(double x, double y, const std::vector<TextRun>& runs) {
    page().ops.emplace_back(RecordedText{x, y, runs, state_.fill});
}

// Both the guard and the access for the recording calls: page_begin appends, so the open page is
// the last one.
RecordedPage& RecordingCanvas::page() {
    if (!page_open_) throw std::logic_error("drawing outside a page");
    return pages_.back();
}

}  // namespace tralvo::infrastructure::pdf
