#pragma once

// ScriptedDialogs: the Dialogs of a page under test. It shows nothing; it
// records every call (parent, title, message, fields, options, file-dialog
// request) and answers each question from its script, in order per kind.
//
//   auto dialogs = std::make_shared<ScriptedDialogs>();
//   dialogs->answer_form({{"name", "Ahli A"}, {"weight", 2.0}});
//   page->set_dialogs(dialogs);
//   gui::click(page->add_button());
//   EXPECT_EQ(dialogs->calls(DialogKind::Form).at(0).title, "Ahli Baru");
//   EXPECT_EQ(dialogs->errors(), (std::vector<Shown>{{"Gagal menyimpan", "disk penuh"}}));
//
// A form, confirmation or file dialog without a scripted answer fails the
// test and answers as cancelled. Error and information dialogs need no
// answer.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tralvo/presentation/dialogs/page_dialogs.hpp"

namespace tralvo::test_support::gui {

enum class DialogKind { Form, Error, Info, Confirm, SaveFile, OpenFile };

struct DialogCall {
    DialogKind kind;
    std::string parent;
    std::string title;                              // a file dialog's too
    std::string message{};                          // Error, Info, Confirm
    std::vector<presentation::FieldSpec> fields{};  // Form
    presentation::ConfirmOptions confirm{};         // Confirm
    presentation::tk::SaveFileRequest save_file{};  // SaveFile (its title is here)
    presentation::tk::OpenFileRequest open_file{};  // OpenFile (its title is here)
};

// The title and message of a shown error or information.
struct Shown {
    std::string title;
    std::string message;

    bool operator==(const Shown&) const = default;
};

class ScriptedDialogs final : public presentation::Dialogs {
  public:
    // The next answers of each kind of question, in order.
    void answer_form(presentation::FormValues values);
    void cancel_form();
    void answer_confirm(bool yes);
    void answer_save_file(std::string path);  // "" answers a cancel
    void answer_open_file(std::string path);  // "" answers a cancel
    // Runs `action` inside the next call of any kind, before it answers: what
    // happens while a real dialog waits (a timer, the main window closing).
    void during_next_call(std::function<void()> action);

    const std::vector<DialogCall>& calls() const noexcept { return calls_; }
    std::vector<DialogCall> calls(DialogKind kind) const;
    std::vector<Shown> errors() const;
    std::vector<Shown> infos() const;
    // Whether every scripted answer has been given.
    bool script_done() const noexcept;

    std::optional<presentation::FormValues> open_form(
        const std::string& parent, const std::string& title,
        const std::vector<presentation::FieldSpec>& fields) override;
    void show_error(const std::string& parent, const std::string& title,
                    const std::string& message) override;
    void show_info(const std::string& parent, const std::string& title,
                   const std::string& message) override;
    bool ask_confirm(const std::string& parent, const std::string& title,
                     const std::string& message,
                     const presentation::ConfirmOptions& options) override;
    std::string ask_save_file(const presentation::tk::SaveFileRequest& request) override;
    std::string ask_open_file(const presentation::tk::OpenFileRequest& request) override;

  private:
    void record(DialogCall call);
    std::vector<Shown> shown(DialogKind kind) const;

    std::vector<DialogCall> calls_;
    std::deque<std::optional<presentation::FormValues>> forms_;
    std::deque<bool> confirms_;
    std::deque<std::string> save_files_;
    std::deque<std::string> open_files_;
    std::function<void()> during_next_;
};

}  // namespace tralvo::test_support::gui
