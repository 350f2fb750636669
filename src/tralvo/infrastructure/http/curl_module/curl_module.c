/* tralvo_curl.dll: the static libcurl of the Windows build as a module of
 * its own, which the program loads when it first goes online. The exports
 * are listed in curl_module.def, and the linker takes those functions from
 * the static library; this file only gives the module a source to build. */
