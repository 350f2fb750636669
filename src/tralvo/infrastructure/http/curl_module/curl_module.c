/* tralvo_curl.dll: the static libcurl of the Windows build as a module of
 * its own, which the program loads when it first goes online. Its exports
 * are listed in curl_module.def; this file only makes the linker take them
 * from the static library. */

#include <curl/curl.h>

/* One reference to each exported function. */
const void* const tralvo_curl_exports[] = {
    (const void*)curl_global_init, (const void*)curl_easy_init,
    (const void*)curl_easy_setopt, (const void*)curl_easy_perform,
    (const void*)curl_easy_getinfo, (const void*)curl_easy_cleanup,
    (const void*)curl_easy_strerror, (const void*)curl_slist_append,
    (const void*)curl_slist_free_all, (const void*)curl_url,
    (const void*)curl_url_set, (const void*)curl_url_get,
    (const void*)curl_url_cleanup, (const void*)curl_free,
};
