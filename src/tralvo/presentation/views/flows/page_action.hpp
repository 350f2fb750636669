#pragma once

// Running the step of a page action that its flow guards with a catch: the
// body runs; an error of one of the named families is shown with
// Dialogs::show_error under the flow's title, with the error's own text as
// the message. Every other error leaves the body and the handler
// untouched, and ends in the callback's exception boundary, which logs it.
//
//   // The form flow catches every error around the service call:
//   const bool saved = attempt<std::exception>(dialogs, path(), "Gagal menyimpan", [&] {
//       service.add_expert({.name = values->text("name"), .weight = values->number("weight")});
//   });
//   if (!alive()) return;                  // the error dialog waited
//   refresh();                             // a change whose save failed is in memory too
//   if (saved) notify_change();
//
//   // CSV import: file-system errors and AppError around the reader; a body
//   // that returns a value gives it back as an optional.
//   const std::optional<FactorImportResult> rows =
//       attempt<FileSystemError, domain::AppError>(dialogs, path(), "Gagal membaca berkas",
//                                                  [&] { return read_factors_csv(file); });
//   if (!rows) return;
//
// The error dialog waits: after a false or empty answer, re-check what the
// handler holds weakly before touching the page.

#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

#include "tralvo/presentation/dialogs/page_dialogs.hpp"

namespace tralvo::presentation {

// The family of the file system's errors; std::filesystem::filesystem_error
// derives from it.
using FileSystemError = std::system_error;

namespace detail {

// Runs `fn`; the text of an error of one of the families goes to `caught`.
template <class First, class... Rest, class Fn>
void run_catching(std::optional<std::string>& caught, Fn& fn) {
    try {
        if constexpr (sizeof...(Rest) == 0) {
            fn();
        } else {
            run_catching<Rest...>(caught, fn);
        }
    } catch (const First& error) {
        caught = error.what();
    }
}

}  // namespace detail

// Runs `body`, catching the error families `Errors` (std::exception for
// every error). A body without a result gives true when it finished and
// false when an error was shown; a body with a result gives it, or none
// when an error was shown. The dialog opens after the catch has ended, so
// an error of the dialog itself is not caught.
template <class... Errors, class Body>
[[nodiscard]] auto attempt(Dialogs& dialogs, const std::string& parent, const std::string& title,
                           Body&& body) {
    static_assert(sizeof...(Errors) > 0, "name the error families that the flow catches");
    using Result = std::invoke_result_t<Body&>;
    static_assert(!std::is_reference_v<Result>, "a body returns a value or nothing");
    std::optional<std::string> caught;
    if constexpr (std::is_void_v<Result>) {
        auto run = [&body] { body(); };
        detail::run_catching<Errors...>(caught, run);
        if (caught) dialogs.show_error(parent, title, *caught);
        return !caught;
    } else {
        std::optional<Result> result;
        auto run = [&body, &result] { result.emplace(body()); };
        detail::run_catching<Errors...>(caught, run);
        if (caught) dialogs.show_error(parent, title, *caught);
        return result;
    }
}

}  // namespace tralvo::presentation
