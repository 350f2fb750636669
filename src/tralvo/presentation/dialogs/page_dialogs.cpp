/*
 * Forwards each call to the free function of the same name. The four dialogs of the presentation
 * layer also get the stored theme; the two file dialogs belong to the tk layer and take only their
 * request.
 */
#include "tralvo/presentation/dialogs/page_dialogs.hpp"

namespace tralvo::presentation {

std::optional<FormValues> TkDialogs::open_form(const std::string& parent, const std::string& title,
                                               const std::vector<FieldSpec>& fields) {
    // The qualified name is needed: inside the member, a plain open_form finds the member itself,
    // which has no theme parameter. The same goes for the methods below.
    return presentation::open_form(parent, theme_, title, fields);
}

void TkDialogs::show_error(const std::string& parent, const std::string& title,
                           const std::string& message) {
    presentation::show_error(parent, theme_, title, message);
}

void TkDialogs::show_info(const std::string& parent, const std::string& title,
                          const std::string& message) {
    presentation::show_info(parent, theme_, title, message);
}

bool TkDialogs::ask_confirm(const std::string& parent, const std::string& title,
                            const std::string& message, const ConfirmOptions& options) {
    return presentation::ask_confirm(parent, theme_, title, message, options);
}

std::string TkDialogs::ask_save_file(const tk::SaveFileRequest& request) {
    return tk::ask_save_file(request);
}

std::string TkDialogs::ask_open_file(const tk::OpenFileRequest& request) {
    return tk::ask_open_file(request);
}

}  // namespace tralvo::presentation
