#pragma once

// The report's paragraph styles, its one table style and its two number
// forms.

#include <string>
#include <string_view>

#include "tralvo/infrastructure/pdf/paragraph_style.hpp"
#include "tralvo/infrastructure/pdf/table_style.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {

// The ten paragraph styles, each named and built on Helvetica or
// Helvetica-Bold.
struct ReportStyles {
    pdf::ParagraphStyle title;        // project name, centred
    pdf::ParagraphStyle subtitle;     // the fixed line under it
    pdf::ParagraphStyle meta;         // date and counts; the position line
    pdf::ParagraphStyle heading;      // section headings
    pdf::ParagraphStyle body;         // description, strategy texts
    pdf::ParagraphStyle small;        // notes
    pdf::ParagraphStyle big_value;    // the quadrant in the position box
    pdf::ParagraphStyle cell;         // table texts
    pdf::ParagraphStyle cell_right;   // table numbers
    pdf::ParagraphStyle cell_header;  // white bold header texts
};

// A fresh set of the styles.
ReportStyles styles();

struct CellStyleOptions {
    bool header = true;  // fill the first row with the header colour
    bool zebra = true;   // with a header: alternate the other rows white and ZEBRA
};

// The grid, middle alignment and 6/6/4/4 pt padding of every report table,
// with the header row and zebra rows as asked. `header_bg` is "#" and six
// hexadecimal digits. Without a header there is no background at all.
pdf::TableStyle cell_style(std::string_view header_bg, CellStyleOptions options = {});

// Four decimals with a decimal comma ("1,5833"); `signed_num` always shows
// the sign ("+0,0000", "-0,2500").
std::string num(double value);
std::string signed_num(double value);

}  // namespace tralvo::infrastructure::exporters::pdf_report
