#pragma once

// libcurl, loaded when the program first goes online rather than when it
// starts: the start needs no network, and libcurl brings two dozen
// libraries of its own (TLS, Kerberos, LDAP, ...) that the start would
// otherwise map and relocate. The first call loads it and calls
// curl_global_init, on whichever thread asks first (usually the usage
// ping's); libcurl is never unloaded and never cleaned up.

#include <curl/curl.h>

namespace tralvo::infrastructure::http {

// The libcurl functions the program calls, each named as libcurl names it
// without the "curl_" prefix; the list serves the table below and its
// loading.
// clang-format off
#define TRALVO_CURL_FUNCTIONS(X) \
    X(easy_init) X(easy_setopt) X(easy_perform) X(easy_getinfo) X(easy_cleanup) \
    X(easy_strerror) X(slist_append) X(slist_free_all) \
    X(url) X(url_set) X(url_get) X(url_cleanup) X(free)
// clang-format on

struct CurlLibrary {
#define TRALVO_CURL_FIELD(name) decltype(&::curl_##name) name;
    TRALVO_CURL_FUNCTIONS(TRALVO_CURL_FIELD)
#undef TRALVO_CURL_FIELD
};

// libcurl, loaded and set up on the first call; safe from any thread.
// Throws HttpError "libcurl tidak dapat dipakai: <reason>" when it cannot be
// loaded, and the next call tries again.
const CurlLibrary& curl_library();

}  // namespace tralvo::infrastructure::http
