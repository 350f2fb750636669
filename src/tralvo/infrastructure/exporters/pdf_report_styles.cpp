/*
 * Defines the look shared by all sections. Each paragraph style starts from one of three bases,
 * has its name, sizes and colour replaced by derive(), and then gets its few remaining differences
 * assigned directly. cell_style() composes the table commands from a fixed part and optional
 * backgrounds, and the two number helpers give the sections one place that decides how figures are
 * written. Nothing is cached: every call builds its result afresh.
 */
#include "tralvo/infrastructure/exporters/pdf_report_styles.hpp"

#include "tralvo/infrastructure/exporters/pdf_report_palette.hpp"
#include "tralvo/infrastructure/pdf/color.hpp"
#include "tralvo/text/number_format.hpp"

namespace tralvo::infrastructure::exporters::pdf_report {
namespace {

using pdf::Alignment;
using pdf::Font;
using pdf::hex_color;
using pdf::ParagraphStyle;

// The bases the styles derive from: a centred bold title, plain body text
// and a bold second-level heading.
ParagraphStyle title_base() {
    return {.name = "Title",
            .font = Font::helvetica_bold,
            .font_size = 18.0,
            .leading = 22.0,
            .space_after = 6.0,
            .alignment = Alignment::centre};
}

// The defaults of ParagraphStyle; whatever a derived style does not set, such as font or
// alignment, comes from there.
ParagraphStyle normal_base() {
    return {};
}

ParagraphStyle heading2_base() {
    return {.name = "Heading2",
            .font = Font::helvetica_bold,
            .font_size = 14.0,
            .leading = 18.0,
            .space_before = 12.0,
            .space_after = 6.0};
}

// The values that every derived style replaces. The rest is inherited from the base.
struct Override {
    std::string_view name;
    double font_size;
    double leading;
    pdf::Color color;
};

// `parent` is a copy, changed and returned. ReportTitle, for instance, takes size 20 and leading
// 24 in place of 18 and 22, but keeps the bold font and centring of title_base().
ParagraphStyle derive(ParagraphStyle parent, const Override& o) {
    parent.name = std::string(o.name);
    parent.font_size = o.font_size;
    parent.leading = o.leading;
    parent.text_color = o.color;
    return parent;
}

}  // namespace

ReportStyles styles() {
    ReportStyles s;
    s.title = derive(title_base(), {"ReportTitle", 20.0, 24.0, hex_color(PRIMARY)});
    // Direct assignments must follow derive(), which returns a whole style and would overwrite
    // them. Here 2 pt replace the 6 pt of the base.
    s.title.space_after = 2.0;
    s.subtitle = derive(normal_base(), {"ReportSubtitle", 11.0, 15.0, hex_color(MUTED)});
    s.subtitle.space_after = 4.0;
    s.meta = derive(normal_base(), {"ReportMeta", 9.0, 13.0, hex_color(MUTED)});
    s.heading = derive(heading2_base(), {"SectionHeading", 13.0, 16.0, hex_color(PRIMARY)});
    // The same spacing as in heading2_base(). Set last, these values are the ones that count, so
    // changing the base alone does not move the section headings.
    s.heading.space_before = 12.0;
    s.heading.space_after = 6.0;
    s.body = derive(normal_base(), {"Body", 9.5, 13.0, hex_color(TEXT)});
    s.body.space_after = 2.0;
    s.small = derive(normal_base(), {"Small", 8.5, 12.0, hex_color(MUTED)});
    s.small.space_before = 2.0;
    s.big_value = derive(normal_base(), {"BigValue", 13.0, 17.0, hex_color(PRIMARY)});
    // Set by hand because normal_base() is not bold; the header cells below need the same.
    s.big_value.font = Font::helvetica_bold;
    s.big_value.space_before = 4.0;
    s.cell = derive(normal_base(), {"Cell", 8.5, 11.0, pdf::kBlack});
    s.cell_right = derive(normal_base(), {"CellRight", 8.5, 11.0, pdf::kBlack});
    s.cell_right.alignment = Alignment::right;
    s.cell_header = derive(normal_base(), {"CellHeader", 8.5, 11.0, pdf::kWhite});
    s.cell_header.font = Font::helvetica_bold;
    return s;
}

// Builds the command list in a fixed order: header fill, then grid, alignment and padding, then
// zebra rows. `header_bg` is converted to a colour only when a header is asked for.
pdf::TableStyle cell_style(std::string_view header_bg, CellStyleOptions options) {
    const pdf::CellRange all{0, 0, -1, -1};
    pdf::TableStyle commands;
    // The range ends at row 0 and the last column, so only the first row is filled.
    if (options.header)
        commands.push_back(pdf::BackgroundCommand{{0, 0, -1, 0}, hex_color(header_bg)});
    commands.push_back(pdf::GridCommand{all, 0.5, hex_color(LINE)});
    commands.push_back(pdf::VAlignCommand{all, pdf::VAlign::middle});
    commands.push_back(pdf::PaddingCommand{all, pdf::Side::left, 6.0});
    commands.push_back(pdf::PaddingCommand{all, pdf::Side::right, 6.0});
    commands.push_back(pdf::PaddingCommand{all, pdf::Side::top, 4.0});
    commands.push_back(pdf::PaddingCommand{all, pdf::Side::bottom, 4.0});
    // Zebra rows start below the header, so the two fills never overlap: row 1 is white, row 2
    // ZEBRA, row 3 white again. Asking for zebra without a header has no effect.
    if (options.header && options.zebra) {
        commands.push_back(
            pdf::RowBackgroundsCommand{{0, 1, -1, -1}, {pdf::kWhite, hex_color(ZEBRA)}});
    }
    return commands;
}

std::string num(double value) {
    return text::format_decimal_comma4(value);
}

// For coordinates, where the sign tells the side of the axis; the score table uses num().
std::string signed_num(double value) {
    return text::format_signed_decimal_comma4(value);
}

}  // namespace tralvo::infrastructure::exporters::pdf_report
