/*
 * Turns a list of field descriptions into a modal window and the typed content back into values.
 * While building, each field's input path is stored under its key, and a combo also stores its
 * label-to-value map; on_submit later reads the inputs through both. Confirming and cancelling
 * both end in finish, which stores the result and destroys the window. That ends the wait in
 * open_form, which then reads the result from the dialog object.
 */
#include "tralvo/presentation/dialogs/form_dialog.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/dialogs/dialog_window.hpp"
#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"
#include "tralvo/text/number_format.hpp"
#include "tralvo/text/number_parse.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::presentation {
namespace {

// Gives the starting text for every kind of field, so a combo given the number 1.0 looks for an
// option whose value is "1.0", not "1".
std::string text_form(const FieldValue& value) {
    if (const double* number = std::get_if<double>(&value)) return text::py_repr(*number);
    return std::get<std::string>(value);
}

}  // namespace

// text() and number() read through here, so a missing key throws before the type of the value is
// looked at. The reference points into values_ and lives no longer than this object.
const FieldValue& FormValues::at(std::string_view key) const {
    const FieldValue* value = values_.find(key);
    if (value == nullptr) throw std::out_of_range("no form value '" + std::string(key) + "'");
    return *value;
}

// Only the empty window is made here; build() adds the content. The theme is kept by reference and
// must outlive the dialog. The window title is read from title_, because the parameter has already
// been moved from.
FormDialog::FormDialog(const std::string& parent, Theme& theme, std::string title,
                       std::vector<FieldSpec> fields, std::string ok_text)
    : tk::Widget(tk::new_path(parent)),
      parent_(parent),
      theme_(theme),
      title_(std::move(title)),
      fields_(std::move(fields)),
      ok_text_(std::move(ok_text)) {
    make_dialog_window(path(), parent_, title_, theme_.colors().bg);
}

// A missing hint is a normal case, so this answers none where widget() throws. It does not tell a
// field without a hint from an unknown key.
std::optional<std::string> FormDialog::hint_label(std::string_view key) const {
    const auto found = hints_.find(std::string(key));
    if (found == hints_.end()) return std::nullopt;
    return found->second;
}

// The paths are entered by build_field, so every key throws until build() has run.
const std::string& FormDialog::widget(std::string_view key) const {
    const auto found = widgets_.find(std::string(key));
    if (found == widgets_.end())
        throw std::out_of_range("no form field '" + std::string(key) + "'");
    return found->second;
}

// Left to Tk's measuring in the background, a text box's one long line (a
// stored or pasted text of 100,000 characters) kept the program busy for
// seconds, quadratically; measured at once, all of it takes a tenth of a
// second. The modified flag is cleared, so that the next change is seen too.
void FormDialog::measure_lines(const std::string& text_box) {
    // With -update, Tk brings the line heights up to date before it counts the pixels. The count
    // itself is not used; the call is made for that side effect.
    tk::call(text_box, "count", "-update", "-ypixels", "1.0", "end");
    tk::call(text_box, "edit", "modified", 0);
}

// The order matters from the placement on: all content must be packed before place_dialog measures
// the window, and the grab comes last, once the window can be closed from the keyboard.
void FormDialog::build() {
    const Palette& c = theme_.colors();
    const std::string& bg = c.bg;

    const std::string body = frame(path(), {.bg = bg});
    pack(body, {.fill = Fill::Both, .expand = true, .padx = 28, .pady = 22});
    pack(label(body,
               {.text = title_, .bg = bg, .fg = c.text, .size = 13, .font_style = FontStyle::Bold}),
         {.anchor = Anchor::W});
    pack(frame(body, {.bg = c.border, .height = 1}), {.fill = Fill::X, .pady = {10, 14}});

    field_rows_ = frame(body, {.bg = bg});
    pack(field_rows_, {.fill = Fill::X});
    // Column 1 takes all spare width, so the inputs stretch while the captions keep their natural
    // width.
    configure_column(field_rows_, 1, {.weight = 1});
    for (std::size_t row = 0; row < fields_.size(); ++row)
        build_field(field_rows_, static_cast<int>(row), fields_[row]);

    const std::string actions = frame(body, {.bg = bg});
    pack(actions, {.anchor = Anchor::E, .pady = {20, 0}});
    cancel_ = tk::create<IconButton>(actions, theme_, guarded([this] { finish(std::nullopt); }),
                                     IconButtonOptions{.text = "Batal"});
    pack(cancel_->path(), {.side = Side::Left});
    confirm_ =
        tk::create<IconButton>(actions, theme_, guarded([this] { on_submit(); }),
                               IconButtonOptions{.text = ok_text_, .kind = ButtonKind::Primary});
    pack(confirm_->path(), {.side = Side::Left, .padx = {10, 0}});

    place_dialog(path(), parent_);
    // place_dialog has run the pending layout work, so the text boxes have their width by now.
    // Word wrap, and with it the line heights, depends on that width.
    for (const FieldSpec& spec : fields_)
        if (spec.kind == FieldKind::Multiline) measure_lines(widget(spec.key));
    // Return is left unbound: it never confirms the form. The keys come
    // first, so that a form whose grab fails can still be closed.
    bind_dialog_keys(path(), guarded([this] { finish(std::nullopt); }));
    tk::grab_modal(path());
}

// Each field takes one row: the caption in column 0 and a holder frame in column 1. The holder has
// a grid of its own, with the input in row 0 and the hint in row 1, so a hint does not shift the
// row numbers of the fields below.
void FormDialog::build_field(const std::string& rows, int row, const FieldSpec& spec) {
    const Palette& c = theme_.colors();
    const std::string& bg = c.bg;

    grid(label(rows, {.text = spec.label, .bg = bg, .fg = c.text, .anchor = Anchor::W}),
         {.row = row, .column = 0, .sticky = Sticky::W, .padx = {0, 12}, .pady = {6, 0}});
    const std::string holder = frame(rows, {.bg = bg});
    grid(holder, {.row = row, .column = 1, .sticky = Sticky::EW, .pady = {6, 0}});
    configure_column(holder, 0, {.weight = 1});

    const std::string input = build_input(holder, spec);
    grid(input, {.row = 0, .column = 0, .sticky = Sticky::EW});
    // Keys must be unique within the form: a second field with the same key would replace this
    // entry, and both fields would then be read from the later input.
    widgets_.insert_or_assign(spec.key, input);

    if (!spec.hint.empty()) {
        const std::string hint = label(holder, {.text = spec.hint,
                                                .bg = bg,
                                                .fg = c.muted,
                                                .size = 8,
                                                .anchor = Anchor::W,
                                                .justify = Justify::Left,
                                                .wraplength = FORM_WRAP});
        grid(hint, {.row = 1, .column = 0, .sticky = Sticky::W, .pady = {2, 0}});
        hints_.insert_or_assign(spec.key, hint);
    }
}

// Creates the input, fills it and returns its path; placing it in the grid is left to build_field.
// Text and Number get the same entry here and differ only when on_submit reads them.
std::string FormDialog::build_input(const std::string& holder, const FieldSpec& spec) {
    switch (spec.kind) {
        case FieldKind::Combo: {
            std::vector<std::string> labels;
            // The combobox knows only labels, so this map is what leads from the shown label back
            // to the option's value in widget_value.
            auto& label_map = combo_maps_[spec.key];
            label_map.clear();
            for (const FieldOption& option : spec.options) {
                labels.push_back(option.label);
                label_map.insert_or_assign(option.label, option.value);
            }
            const std::string initial = text_form(spec.value);
            // The starting value is matched against option values, but the box is set to the
            // label: a start of "b" with the option {"b", "Beta"} shows "Beta". Without a match
            // the box starts empty and does not fall back on the first option.
            const auto chosen =
                std::find_if(spec.options.begin(), spec.options.end(),
                             [&](const FieldOption& o) { return o.value == initial; });
            const std::string input = readonly_combobox(holder, {.values = labels, .width = 34});
            tk::call(input, "set", chosen == spec.options.end() ? std::string() : chosen->label);
            return input;
        }
        case FieldKind::Multiline: {
            const std::string input = tk::new_path(holder);
            tk::call("text", input, "-height", 4, "-width", 36, "-wrap", "word");
            tk::call(input, "insert", "1.0", text_form(spec.value));
            // The insert above has set the modified flag. Tk reports a change of the flag, not
            // each edit, so it must be clear for the user's first edit to raise <<Modified>>.
            tk::call(input, "edit", "modified", 0);
            // The path is captured by value, because the handler runs long after this function has
            // returned.
            bind_on(input, "<<Modified>>", [input] { measure_lines(input); });
            return input;
        }
        case FieldKind::Text:
        case FieldKind::Number:
            break;
    }
    const std::string input = tk::new_path(holder);
    tk::call("ttk::entry", input, "-width", 36);
    tk::call(input, "insert", 0, text_form(spec.value));
    return input;
}

std::string FormDialog::widget_value(const FieldSpec& spec) const {
    const std::string& input = widget(spec.key);
    // Reading up to "end" includes the newline that Tk keeps after the last line of a text widget;
    // strip removes it along with the other outer whitespace.
    if (spec.kind == FieldKind::Multiline)
        return text::strip(tk::call(input, "get", "1.0", "end").str());
    std::string value = text::strip(tk::call(input, "get").str());
    if (spec.kind == FieldKind::Combo) {
        // build_input made an entry for every combo, so at() finds one. Text that matches no
        // label, such as that of a combo with nothing chosen, is returned as it stands.
        const auto& label_map = combo_maps_.at(spec.key);
        if (const auto found = label_map.find(value); found != label_map.end())
            return found->second;
    }
    return value;
}

// Checks the fields in order and stops at the first bad one. The values collected so far are
// dropped, but the window and its inputs stay as they are, so the user can correct the entry and
// confirm again.
void FormDialog::on_submit() {
    FormValues values;
    for (const FieldSpec& spec : fields_) {
        std::string value = widget_value(spec);
        if (spec.kind == FieldKind::Number) {
            const std::optional<double> number = text::read_typed_number(value);
            if (!number) {
                // show_error waits in a nested event loop, during which this form may be
                // destroyed, so the method returns without touching any member afterwards.
                show_error(path(), theme_, "Nilai tidak valid",
                           "Isian '" + spec.label + "' harus berupa angka.");
                return;
            }
            values.set(spec.key, *number);
        } else {
            // The value is already stripped, so a required field holding only blanks counts as
            // empty. Number fields never get here; their check is the parse above.
            if (spec.required && value.empty()) {
                show_error(path(), theme_, "Isian kosong",
                           "Isian '" + spec.label + "' belum diisi.");
                return;
            }
            values.set(spec.key, std::move(value));
        }
    }
    finish(std::move(values));
}

// The result must be stored before destroy(), since the end of the window is what lets open_form
// go on to read it.
void FormDialog::finish(std::optional<FormValues> result) {
    result_ = std::move(result);
    destroy();
}

std::optional<FormValues> open_form(const std::string& parent, Theme& theme, std::string title,
                                    std::vector<FieldSpec> fields, std::string ok_text) {
    auto dialog = tk::create<FormDialog>(parent, theme, std::move(title), std::move(fields),
                                         std::move(ok_text));
    // If the parent is destroyed during the wait, finish has not run and result_ is still empty,
    // so the caller sees the same answer as after a cancel.
    tk::wait_window(dialog->path());
    return dialog->result();
}

}  // namespace tralvo::presentation
