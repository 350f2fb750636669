#pragma once

// FakeFileDialogs: answers the file dialogs of the code under test while it
// lives, and records what was asked.
//
//   FakeFileDialogs dialogs;
//   dialogs.answer_save(tmp / "faktor.csv");
//   click(export_button);
//   EXPECT_EQ(dialogs.save_requests.at(0).title, "Simpan faktor CSV");

#include <deque>
#include <string>
#include <vector>

#include "tralvo/presentation/tk/file_dialogs.hpp"

namespace tralvo::gui_test {

class FakeFileDialogs final : public presentation::tk::FileDialogs {
  public:
    // The next answers, in order; with none left, a dialog answers "" (cancel).
    void answer_save(std::string path) { save_answers_.push_back(std::move(path)); }
    void answer_open(std::string path) { open_answers_.push_back(std::move(path)); }

    std::string ask_save(const presentation::tk::SaveFileRequest& request) override;
    std::string ask_open(const presentation::tk::OpenFileRequest& request) override;

    std::vector<presentation::tk::SaveFileRequest> save_requests;
    std::vector<presentation::tk::OpenFileRequest> open_requests;

  private:
    std::deque<std::string> save_answers_;
    std::deque<std::string> open_answers_;
    presentation::tk::FileDialogsOverride override_{*this};
};

}  // namespace tralvo::gui_test
