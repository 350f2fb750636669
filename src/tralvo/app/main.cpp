#include <csignal>
#include <cstdio>

#include "tralvo/utils/logging_config.hpp"

int main() {
    std::signal(SIGPIPE, SIG_IGN);
    tralvo::utils::setup_logging();
    auto& log = tralvo::utils::get_logger("app");
    log.info("Menjalankan aplikasi Tralvo");
    std::puts("Tralvo: jendela utama belum tersedia pada versi ini.");
    log.info("Aplikasi ditutup");
    return 0;
}
