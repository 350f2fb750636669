#pragma once

// libcurl, loaded when the program first goes online rather than when it
// starts: the start needs no network, and libcurl brings two dozen
// libraries of its own (TLS, Kerberos, LDAP, ...) that the start would
// otherwise map and relocate. The first call loads it and calls
// curl_global_init, on whichever thread asks first (usually the usage
// ping's); libcurl is never unloaded and never cleaned up.

#include <curl/curl.h>

namespace tralvo::infrastructure::http {

// The libcurl functions the program calls, named as libcurl names them
// without the "curl_" prefix.
struct CurlLibrary {
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_free) free;
};

// libcurl, loaded and set up on the first call; safe from any thread.
// Throws HttpError "libcurl tidak dapat dipakai: <reason>" when it cannot be
// loaded, and the next call tries again.
const CurlLibrary& curl_library();

}  // namespace tralvo::infrastructure::http
