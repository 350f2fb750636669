/*
 * Records each request before answering it from the front of the matching queue. Save and open
 * answers are used up separately, so the order between the two kinds does not matter.
 */
#include "support/gui/fake_file_dialogs.hpp"

namespace tralvo::gui_test {
namespace {

std::string next(std::deque<std::string>& answers) {
    if (answers.empty()) return {};
    std::string answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

std::string FakeFileDialogs::ask_save(const presentation::tk::SaveFileRequest& request) {
    save_requests.push_back(request);
    return next(save_answers_);
}

std::string FakeFileDialogs::ask_open(const presentation::tk::OpenFileRequest& request) {
    open_requests.push_back(request);
    return next(open_answers_);
}

}  // namespace tralvo::gui_test
