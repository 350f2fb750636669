#include <cstdio>

#include "tralvo/infrastructure/http/curl_http_client.hpp"
#include "tralvo/platform/platform.hpp"
#include "tralvo/utils/logging_config.hpp"

int main() {
    tralvo::platform::ignore_broken_pipe_signal();
    // Before any thread exists.
    tralvo::infrastructure::http::init_http();
    tralvo::utils::setup_logging();
    auto& log = tralvo::utils::get_logger("app");
    log.info("Menjalankan aplikasi Tralvo");
    std::puts("Tralvo: jendela utama belum tersedia pada versi ini.");
    log.info("Aplikasi ditutup");
    return 0;
}
