#pragma once

// The form dialog: a modal window built from a list of field descriptions,
// with "Batal" and a confirm button. It checks only that Number fields
// hold numbers and that required fields are not empty; everything else is
// for the caller's services once the dialog has closed.
//
//   const std::optional<FormValues> values = open_form(path(), theme, "Ahli Baru", {
//       {.key = "name", .label = "Nama ahli", .required = true},
//       {.key = "weight", .label = "Bobot keahlian", .kind = FieldKind::Number, .value = 1.0,
//        .hint = "Dipakai pada metode agregasi terbobot keahlian."},
//   });
//   if (!values) return;                       // cancelled, or this page died meanwhile
//   service.add_expert({.name = values->text("name"), .weight = values->number("weight")});
//
// Pages open it through their Dialogs (page_dialogs.hpp), which tests answer.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "tralvo/domain/ordered_map.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

// The wrap length of hint texts, in pixels.
inline constexpr int FORM_WRAP = 400;

// What a field shows and answers: a one-line entry, a multi-line text box, a
// read-only drop-down list of its options' labels, or a one-line entry read
// as a number.
enum class FieldKind { Text, Multiline, Combo, Number };

// A field's initial value, and a value in the result: a text, or the number
// of a Number field.
using FieldValue = std::variant<std::string, double>;

// One choice of a Combo field: the value the form answers and the label
// it shows.
struct FieldOption {
    std::string value;
    std::string label;

    bool operator==(const FieldOption&) const = default;
};

struct FieldSpec {
    std::string key;    // where the value goes in the result; unique within a form
    std::string label;  // the caption, also named by the validation messages
    FieldKind kind = FieldKind::Text;
    // The initial content. A number is shown as Python's repr shows it (1.0,
    // 2.5, 1e-05); a combo starts on the first option whose value equals
    // this text, or empty.
    FieldValue value = std::string();
    std::vector<FieldOption> options{};  // of a Combo, in display order
    bool required = false;               // an empty value is refused; not for Number
    std::string hint{};                  // a small text under the field; none when empty

    bool operator==(const FieldSpec&) const = default;
};

// The answer of a confirmed form: one value per field under its key, in
// field order. Number fields give numbers, every other kind texts.
class FormValues {
  public:
    FormValues() = default;
    // For tests that script a form's answer: {{"name", "Ahli A"}, {"weight", 2.0}}.
    FormValues(std::initializer_list<std::pair<std::string, FieldValue>> values) {
        for (const auto& [key, value] : values)
            set(key, value);
    }

    void set(std::string_view key, FieldValue value) {
        values_.insert_or_assign(key, std::move(value));
    }
    // These throw std::out_of_range for a key that is not there, and
    // std::bad_variant_access for a value of the other type.
    const FieldValue& at(std::string_view key) const;
    const std::string& text(std::string_view key) const { return std::get<std::string>(at(key)); }
    double number(std::string_view key) const { return std::get<double>(at(key)); }

    bool contains(std::string_view key) const noexcept { return values_.contains(key); }
    std::size_t size() const noexcept { return values_.size(); }
    bool empty() const noexcept { return values_.empty(); }
    auto begin() const noexcept { return values_.begin(); }
    auto end() const noexcept { return values_.end(); }

  private:
    domain::OrderedMap<FieldValue> values_;
};

// The form's window. The constructor builds, places and shows it and takes
// the input grab, but does not wait; open_form does both.
class FormDialog : public tk::Widget {
  public:
    FormDialog(const std::string& parent, Theme& theme, std::string title,
               std::vector<FieldSpec> fields, std::string ok_text = "Simpan");

    // The values after a confirm; none until then, and after a cancel.
    const std::optional<FormValues>& result() const noexcept { return result_; }
    // The input widget (entry, combobox or text box) of the field `key`;
    // std::out_of_range for a key that no field has.
    const std::string& widget(std::string_view key) const;
    // The hint line under the field `key`, when it has a hint.
    std::optional<std::string> hint_label(std::string_view key) const;
    // The frame that holds one row per field.
    const std::string& field_rows() const noexcept { return field_rows_; }
    const std::shared_ptr<IconButton>& cancel_button() const noexcept { return cancel_; }
    const std::shared_ptr<IconButton>& confirm_button() const noexcept { return confirm_; }

  private:
    void build() override;
    void build_field(const std::string& rows, int row, const FieldSpec& spec);
    // The field's input widget under `holder`, holding the field's starting value.
    std::string build_input(const std::string& holder, const FieldSpec& spec);
    static void measure_lines(const std::string& text_box);
    std::string widget_value(const FieldSpec& spec) const;
    void on_submit();
    void finish(std::optional<FormValues> result);

    std::string parent_;
    Theme& theme_;
    std::string title_;
    std::vector<FieldSpec> fields_;
    std::string ok_text_;
    std::unordered_map<std::string, std::string> widgets_;
    std::unordered_map<std::string, std::string> hints_;
    std::string field_rows_;
    std::shared_ptr<IconButton> cancel_;
    std::shared_ptr<IconButton> confirm_;
    // Per Combo field: option label to option value (the later option wins).
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> combo_maps_;
    std::optional<FormValues> result_;
};

// Shows the form over `parent` and waits until its window is gone. Returns
// the values after a confirm, and none after "Batal", Escape, the close
// request or the destruction of `parent`.
std::optional<FormValues> open_form(const std::string& parent, Theme& theme, std::string title,
                                    std::vector<FieldSpec> fields, std::string ok_text = "Simpan");

}  // namespace tralvo::presentation
