/*
 * Draws a table piece by piece, one successful place() per part, until done() is true. A call
 * gathers pointers to the header rows and then to the body rows that fit, and hands them to the
 * layout in one draw. Progress lives in next_ and carried_, which stay unchanged when a call gives
 * nothing.
 */
#include "tralvo/infrastructure/pdf/table_flow.hpp"

#include <string>
#include <vector>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/pdf/layout_errors.hpp"
#include "tralvo/infrastructure/pdf/layout_tolerance.hpp"

namespace tralvo::infrastructure::pdf {

std::optional<double> TableFlow::place(Canvas& canvas, double x, double top, double available,
                                       double frame_height) {
    // An untouched frame offers as much as the next one would, so giving up must throw here;
    // returning nothing would only invite the same attempt again.
    const bool frame_empty = available + kLayoutTolerance >= frame_height;
    const auto give_up = [&]() -> std::optional<double> {
        if (frame_empty) throw domain::AppError(std::string(kTallRowError));
        return std::nullopt;
    };

    const std::vector<LaidRow>& rows = layout_.rows();
    std::vector<const LaidRow*> part;
    double used = 0.0;
    for (std::size_t i = 0; i < layout_.header_rows(); ++i) {
        part.push_back(&rows[i]);
        used += rows[i].height;
    }
    if (used > available + kLayoutTolerance) return give_up();

    if (next_ >= rows.size()) {  // nothing but header rows
        layout_.draw(canvas, x, top, part);
        done_ = true;
        return used;
    }

    std::size_t taken = 0;
    for (std::size_t i = next_; i < rows.size(); ++i) {
        const LaidRow& row = (i == next_ && carried_) ? *carried_ : rows[i];
        if (used + row.height > available + kLayoutTolerance) break;
        part.push_back(&row);
        used += row.height;
        ++taken;
    }
    if (taken > 0) {
        layout_.draw(canvas, x, top, part);
        next_ += taken;
        // `part` may point into carried_, so it is released only after the draw.
        carried_.reset();
        done_ = next_ >= rows.size();
        return used;
    }

    // The next row does not fit here. If it fits an empty frame, it goes
    // there whole; otherwise it is cut, starting in the space left here.
    const LaidRow& front = carried_ ? *carried_ : rows[next_];
    // With a frame of 700 and a header of 20, a row of 600 waits for the next frame, while one of
    // 690 is cut.
    if (used + front.height <= frame_height + kLayoutTolerance) return give_up();
    auto cut = layout_.split_row(front, available - used);
    if (!cut) return give_up();
    part.push_back(&cut->first);
    layout_.draw(canvas, x, top, part);
    used += cut->first.height;
    // next_ stays put because the rest belongs to the same source row. `front` may refer to the
    // row overwritten here.
    carried_ = std::move(cut->second);
    return used;
}

}  // namespace tralvo::infrastructure::pdf
