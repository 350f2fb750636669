#pragma once

// Dialogs: the one door through which pages (and the main window) open
// their modal dialogs: the form, the error, information and confirmation
// dialogs, and the two file dialogs. TkDialogs shows the real ones; tests
// hand a page a scripted fake (tests/support/gui/scripted_dialogs.hpp) that
// records every call and answers from its script.
//
//   std::shared_ptr<Dialogs> dialogs = std::make_shared<TkDialogs>(theme);
//   const std::optional<FormValues> values = dialogs->open_form(path(), "Ahli Baru", fields);
//   if (!values) return;
//   if (!dialogs->ask_confirm(path(), "Hapus ahli", question, {.danger = true})) return;
//   const std::string file = dialogs->ask_save_file({.parent = path(), .title = "Simpan CSV",
//                                                   .initial_file = "faktor-A.csv"});
//   if (file.empty()) return;                     // cancelled
//
// Every call waits until its dialog is closed, in a nested event loop: after
// it returns, re-check what the handler holds weakly before touching it.

#include <optional>
#include <string>
#include <vector>

#include "tralvo/presentation/dialogs/form_dialog.hpp"
#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/file_dialogs.hpp"

namespace tralvo::presentation {

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The values after a confirm; none after "Batal", Escape or closing.
    // The confirm button reads "Simpan".
    virtual std::optional<FormValues> open_form(const std::string& parent, const std::string& title,
                                                const std::vector<FieldSpec>& fields) = 0;
    virtual void show_error(const std::string& parent, const std::string& title,
                            const std::string& message) = 0;
    virtual void show_info(const std::string& parent, const std::string& title,
                           const std::string& message) = 0;
    // True for yes (and Return); false for no, Escape and closing.
    virtual bool ask_confirm(const std::string& parent, const std::string& title,
                             const std::string& message, const ConfirmOptions& options) = 0;
    // The chosen path, or "" when cancelled.
    virtual std::string ask_save_file(const tk::SaveFileRequest& request) = 0;
    virtual std::string ask_open_file(const tk::OpenFileRequest& request) = 0;
};

// The real dialogs, themed with `theme` (which must outlive this object).
class TkDialogs final : public Dialogs {
  public:
    explicit TkDialogs(Theme& theme) : theme_(theme) {}

    std::optional<FormValues> open_form(const std::string& parent, const std::string& title,
                                        const std::vector<FieldSpec>& fields) override;
    void show_error(const std::string& parent, const std::string& title,
                    const std::string& message) override;
    void show_info(const std::string& parent, const std::string& title,
                   const std::string& message) override;
    bool ask_confirm(const std::string& parent, const std::string& title,
                     const std::string& message, const ConfirmOptions& options) override;
    std::string ask_save_file(const tk::SaveFileRequest& request) override;
    std::string ask_open_file(const tk::OpenFileRequest& request) override;

  private:
    Theme& theme_;
};

}  // namespace tralvo::presentation
