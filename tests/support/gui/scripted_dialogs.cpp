/*
 * Plays the user's part in page tests: answers are queued beforehand, and a call that asks
 * something takes the front of the queue for its kind. The queues are independent, so the order of
 * scripting matters within one kind and not between kinds. A call is logged first, then a waiting
 * one-shot action runs, and the answer is taken last. An action can therefore still queue the
 * answer that the very same call returns.
 */
#include "support/gui/scripted_dialogs.hpp"

#include <utility>

#include <gtest/gtest.h>

namespace tralvo::test_support::gui {
namespace {

// The next scripted answer, or `cancel` (and a test failure) when none is left.
template <class Answer>
Answer next(std::deque<Answer>& answers, Answer cancel, const char* what,
            const std::string& title) {
    // The failure is non-fatal, so the page carries on along its cancel path and the test can
    // finish.
    if (answers.empty()) {
        ADD_FAILURE() << "no scripted answer for the " << what << " \"" << title << "\"";
        return cancel;
    }
    // The answer is moved out first because pop_front destroys the element.
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

void ScriptedDialogs::answer_form(presentation::FormValues values) {
    forms_.emplace_back(std::move(values));
}

void ScriptedDialogs::cancel_form() {
    // An empty optional is a scripted answer like any other: it keeps script_done false until used
    // and, unlike an empty queue, causes no failure.
    forms_.emplace_back(std::nullopt);
}

void ScriptedDialogs::answer_confirm(bool yes) {
    confirms_.push_back(yes);
}

void ScriptedDialogs::answer_save_file(std::string path) {
    save_files_.push_back(std::move(path));
}

void ScriptedDialogs::answer_open_file(std::string path) {
    open_files_.push_back(std::move(path));
}

void ScriptedDialogs::during_next_call(std::function<void()> action) {
    // One action is held at a time: a second one set before the next call replaces the first.
    during_next_ = std::move(action);
}

std::vector<DialogCall> ScriptedDialogs::calls(DialogKind kind) const {
    std::vector<DialogCall> of_kind;
    for (const DialogCall& call : calls_)
        if (call.kind == kind) of_kind.push_back(call);
    return of_kind;
}

std::vector<Shown> ScriptedDialogs::shown(DialogKind kind) const {
    std::vector<Shown> messages;
    for (const DialogCall& call : calls_)
        if (call.kind == kind) messages.push_back({call.title, call.message});
    return messages;
}

std::vector<Shown> ScriptedDialogs::errors() const {
    return shown(DialogKind::Error);
}

std::vector<Shown> ScriptedDialogs::infos() const {
    return shown(DialogKind::Info);
}

bool ScriptedDialogs::script_done() const noexcept {
    // Covers the answer queues alone; an action still waiting for a call does not count.
    return forms_.empty() && confirms_.empty() && save_files_.empty() && open_files_.empty();
}

void ScriptedDialogs::record(DialogCall call) {
    // Stored before the action runs, so the action already finds this call in calls().
    calls_.push_back(std::move(call));
    // The member is cleared before the action starts. A dialog opened from inside the action then
    // does not run it again, and the action may set a new one for a later call.
    if (during_next_) std::exchange(during_next_, nullptr)();
}

std::optional<presentation::FormValues> ScriptedDialogs::open_form(
    const std::string& parent, const std::string& title,
    const std::vector<presentation::FieldSpec>& fields) {
    record({.kind = DialogKind::Form, .parent = parent, .title = title, .fields = fields});
    // The answer type is spelled out because std::nullopt has a type of its own and deduction from
    // the two arguments would conflict.
    return next<std::optional<presentation::FormValues>>(forms_, std::nullopt, "form", title);
}

void ScriptedDialogs::show_error(const std::string& parent, const std::string& title,
                                 const std::string& message) {
    record({.kind = DialogKind::Error, .parent = parent, .title = title, .message = message});
}

void ScriptedDialogs::show_info(const std::string& parent, const std::string& title,
                                const std::string& message) {
    record({.kind = DialogKind::Info, .parent = parent, .title = title, .message = message});
}

bool ScriptedDialogs::ask_confirm(const std::string& parent, const std::string& title,
                                  const std::string& message,
                                  const presentation::ConfirmOptions& options) {
    record({.kind = DialogKind::Confirm,
            .parent = parent,
            .title = title,
            .message = message,
            .confirm = options});
    // Without a scripted answer the result is false, the same as a scripted no.
    return next(confirms_, false, "confirmation", title);
}

std::string ScriptedDialogs::ask_save_file(const presentation::tk::SaveFileRequest& request) {
    record({.kind = DialogKind::SaveFile,
            .parent = request.parent,
            .title = request.title,
            .save_file = request});
    // The empty string is the cancelled result, whether scripted or given because the queue ran
    // out.
    return next<std::string>(save_files_, "", "save dialog", request.title);
}

std::string ScriptedDialogs::ask_open_file(const presentation::tk::OpenFileRequest& request) {
    record({.kind = DialogKind::OpenFile,
            .parent = request.parent,
            .title = request.title,
            .open_file = request});
    return next<std::string>(open_files_, "", "open dialog", request.title);
}

}  // namespace tralvo::test_support::gui
