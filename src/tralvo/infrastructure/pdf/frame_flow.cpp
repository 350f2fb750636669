/*
 * Places a story's elements in order with one visitor that carries the layout state from element
 * to element: a cursor that moves down the page, the space owed after the last element, and
 * whether the frame is still empty. The handlers for paragraphs, tables and drawings loop: they
 * work out the gap, try the space left, and either draw and lower the cursor or open a new page
 * and try again. A spacer only moves the cursor. The constructor opens the first page and finish()
 * closes the last, so an empty story still gives one page.
 */
#include "tralvo/infrastructure/pdf/frame_flow.hpp"

#include <algorithm>
#include <string>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/pdf/layout_errors.hpp"
#include "tralvo/infrastructure/pdf/layout_tolerance.hpp"
#include "tralvo/infrastructure/pdf/table_flow.hpp"

namespace tralvo::infrastructure::pdf {
namespace {

class FrameFlow {
  public:
    FrameFlow(const PageGeometry& geometry, Canvas& canvas, const PageCallback& on_page)
        : geometry_(geometry), canvas_(canvas), on_page_(on_page) {
        begin_page();
    }

    int finish() {
        canvas_.page_end();
        return page_number_;
    }

    void operator()(const Paragraph& paragraph) {
        TextBlock block = paragraph.wrap(geometry_.inner_width());
        while (true) {
            const double gap = gap_before(block.style().space_before);
            const double available = space_left() - gap;
            if (block.height() <= available + kLayoutTolerance) {
                draw_block(block, gap);
                pending_space_ = block.style().space_after;
                return;
            }
            // Every round draws some lines, moves to a new page or throws. With no line fitting in
            // a frame that is already empty, another page would not help, so the loop must stop
            // there.
            const std::size_t lines = block.lines_fitting(available);
            if (lines > 0) {
                auto [head, tail] = block.split_at(lines);
                draw_block(head, gap);
                block = std::move(tail);
            } else if (frame_empty_) {
                fail_tall_element();
            }
            next_page();
        }
    }

    void operator()(const Spacer& spacer) {
        const double gap = gap_before(0.0);
        if (gap + spacer.height <= space_left() + kLayoutTolerance) {
            y_ -= gap + spacer.height;
            frame_empty_ = false;
        } else if (!frame_empty_) {
            // Using up the frame makes the next element open the page, so a spacer at the end of a
            // story adds no blank page. On an empty frame a spacer that is too tall changes
            // nothing.
            y_ = geometry_.inner_bottom();
        }
        pending_space_ = 0.0;
    }

    void operator()(const Table& table) {
        TableFlow flow(table);
        // An inner width of 500 and a table of 400 leave 50 on each side; a table of 520 starts 10
        // left of the frame's inner edge.
        const double x = geometry_.inner_left() + (geometry_.inner_width() - flow.width()) / 2.0;
        while (true) {
            const double gap = gap_before(0.0);
            // This loop has no empty-frame test of its own: it ends only when place() finishes the
            // table or throws.
            const auto used = flow.place(canvas_, x, y_ - gap, space_left() - gap, frame_height());
            if (used) {
                y_ -= gap + *used;
                frame_empty_ = false;
                pending_space_ = 0.0;
                if (flow.done()) return;
            }
            next_page();
        }
    }

    void operator()(const Drawing& drawing) {
        while (true) {
            const double gap = gap_before(0.0);
            if (drawing.height() <= space_left() - gap + kLayoutTolerance) {
                y_ -= gap + drawing.height();
                drawing.draw(canvas_, geometry_.inner_left(), y_);
                frame_empty_ = false;
                pending_space_ = 0.0;
                return;
            }
            if (frame_empty_) fail_tall_element();
            next_page();
        }
    }

  private:
    [[noreturn]] static void fail_tall_element() {
        throw domain::AppError(std::string(kTallElementError));
    }

    double space_left() const noexcept { return y_ - geometry_.inner_bottom(); }
    double frame_height() const noexcept {
        return geometry_.inner_top() - geometry_.inner_bottom();
    }

    double gap_before(double space_before) const noexcept {
        // With 6 pending and 12 before, the gap is 12, not 18. The rest of a split paragraph gets
        // no gap, since it starts in an empty frame.
        return frame_empty_ ? 0.0 : std::max(pending_space_, space_before);
    }

    void draw_block(const TextBlock& block, double gap) {
        y_ -= gap + block.height();
        block.draw(canvas_, geometry_.inner_left(), y_, geometry_.inner_width());
        frame_empty_ = false;
    }

    void begin_page() {
        ++page_number_;
        canvas_.page_begin(geometry_.page_width, geometry_.page_height);
        // The callback runs before the cursor is set, so what it draws takes no space from the
        // frame. An empty std::function is skipped, because calling one throws.
        if (on_page_) on_page_(canvas_, PageContext{page_number_, geometry_});
        y_ = geometry_.inner_top();
        frame_empty_ = true;
        pending_space_ = 0.0;
    }

    void next_page() {
        canvas_.page_end();
        begin_page();
    }

    // The three references are not owned and must outlive the flow.
    const PageGeometry& geometry_;
    Canvas& canvas_;
    const PageCallback& on_page_;
    int page_number_ = 0;
    double y_ = 0.0;  // top of the space left in the frame
    bool frame_empty_ = true;
    double pending_space_ = 0.0;  // space after the last element
};

}  // namespace

int layout_story(const Story& story, const PageGeometry& geometry, Canvas& canvas,
                 const PageCallback& on_page) {
    FrameFlow flow(geometry, canvas, on_page);
    // The visitor goes in by reference, so the cursor and page number carry over to the next
    // element.
    for (const Element& element : story)
        std::visit(flow, element);
    return flow.finish();
}

}  // namespace tralvo::infrastructure::pdf
