/*
 * Ties the Opener type to the platform's opener and builds link targets from the config constants;
 * open_support does nothing when given an empty Opener.
 */
#include "tralvo/presentation/main_window/external_links.hpp"

#include "tralvo/config/constants.hpp"
#include "tralvo/platform/platform.hpp"

namespace tralvo::presentation {

Opener system_opener() {
    return [](std::string_view target) { platform::open_external(target); };
}

void open_support(const Opener& open) {
    if (open) open(config::SUPPORT_URL);
}

std::string contact_mail_link() {
    return "mailto:" + std::string(config::CONTACT_EMAIL);
}

}  // namespace tralvo::presentation
