#pragma once

// Opening the support page and the contact address in the system's own
// programs. Every opening goes through an Opener, so that tests can hand in
// a recording one; the program's is the platform's open_external.
//
//   DialogHost host{".", theme};              // host.open is system_opener()
//   open_support(host.open);                  // the help menu's "support"

#include <functional>
#include <string>
#include <string_view>

namespace tralvo::presentation {

// Hands a web address or a "mailto:" link to the system and returns without
// waiting; whether anything opened is not reported.
using Opener = std::function<void(std::string_view target)>;

// platform::open_external.
Opener system_opener();

// Opens SUPPORT_URL.
void open_support(const Opener& open);

// "mailto:" followed by CONTACT_EMAIL.
std::string contact_mail_link();

}  // namespace tralvo::presentation
