#include "tralvo/infrastructure/http/curl_library.hpp"

#include <mutex>
#include <string>

#include "tralvo/infrastructure/http/http_client.hpp"
#include "tralvo/platform/os_error.hpp"
#include "tralvo/platform/shared_library.hpp"

namespace tralvo::infrastructure::http {
namespace {

template <class Function>
void bind(const platform::SharedLibrary& library, Function& function, const char* symbol) {
    function = reinterpret_cast<Function>(library.function(symbol));
}

CurlLibrary load() {
    // The build names the file: libcurl's shared library on Linux, the
    // program's own libcurl module on Windows.
    const platform::SharedLibrary library = platform::SharedLibrary::load(TRALVO_CURL_LIBRARY);
    CurlLibrary curl{};
    decltype(&::curl_global_init) global_init = nullptr;
    bind(library, global_init, "curl_global_init");
#define TRALVO_CURL_BIND(name) bind(library, curl.name, "curl_" #name);
    TRALVO_CURL_FUNCTIONS(TRALVO_CURL_BIND)
#undef TRALVO_CURL_BIND
    // A failure here shows in the first handle that cannot be made.
    (void)global_init(CURL_GLOBAL_DEFAULT);
    return curl;
}

}  // namespace

const CurlLibrary& curl_library() {
    static std::mutex mutex;
    static CurlLibrary curl{};
    static bool loaded = false;
    const std::lock_guard lock(mutex);
    if (!loaded) {
        try {
            curl = load();
        } catch (const platform::OsError& error) {
            throw HttpError(std::string("libcurl tidak dapat dipakai: ") + error.what());
        }
        loaded = true;
    }
    return curl;
}

}  // namespace tralvo::infrastructure::http
