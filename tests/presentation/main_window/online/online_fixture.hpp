#pragma once

// What the tests of the main window's online parts share: a TLS loopback
// server whose certificate a test CA signed, the online configuration that
// trusts it, worker threads a test can wait for, and a recorder of the
// dialogs that open.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/infrastructure/http/online_config.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/background_thread.hpp"

#include "support/gui/modal_runner.hpp"
#include "support/http_environment.hpp"
#include "support/http_test_server.hpp"
#include "support/temp_dir.hpp"

namespace tralvo::presentation::online_test {

namespace fs = std::filesystem;
namespace gui = test_support::gui;
using namespace std::chrono_literals;

// One CA and server certificate for the whole binary, the CA in a file.
struct TestCa {
    test_support::TestPki pki = test_support::make_test_pki();
    test_support::TempDir dir{"tralvo-ca"};
    fs::path ca_file = dir.write("ca.pem", pki.ca_certificate_pem);

    static const TestCa& instance() {
        static const TestCa* ca = new TestCa;
        return *ca;
    }
};

// A TLS server on 127.0.0.1 that TestCa's certificate names.
inline std::unique_ptr<test_support::TestHttpServer> tls_server() {
    return std::make_unique<test_support::TestHttpServer>(TestCa::instance().pki.server);
}

// The program's own online configuration (https only, verified), aimed at
// `server`, trusting the test CA, with one-second time-outs.
inline infrastructure::http::OnlineConfig online_for(const test_support::TestHttpServer& server) {
    infrastructure::http::OnlineConfig online;
    online.update_url = server.url("/tralvo/update.json");
    online.usage_url = server.url("/tralvo/counter.php");
    online.http_options.ca_file = TestCa::instance().ca_file;
    online.http_options.no_proxy = true;
    online.update_timeout = 1.0;
    online.usage_timeout = 1.0;
    online.download_timeout = 1.0;
    return online;
}

// Worker threads started through starter() run as the program's do; a test
// can wait until all of them have ended.
class Workers {
  public:
    utils::ThreadStarter starter() {
        return [this](const std::string& name, utils::BackgroundWork work) {
            if (fail_next_ > 0) {
                --fail_next_;
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            started_.push_back(name);
            utils::start_background_thread(name, [work = std::move(work), done = done_] {
                struct Count {
                    std::atomic<std::size_t>& n;
                    ~Count() { ++n; }
                } count{*done};
                work();
            });
        };
    }
    // The next `n` starts fail as a system out of threads fails.
    void fail_next(int n) { fail_next_ = n; }

    const std::vector<std::string>& started() const noexcept { return started_; }
    bool all_done() const noexcept { return done_->load() == started_.size(); }
    // Runs the event loop until every worker started so far has ended.
    bool wait_all(std::chrono::milliseconds timeout = 10s) const {
        return gui::wait_until([this] { return all_done(); }, timeout);
    }

  private:
    std::vector<std::string> started_;
    std::shared_ptr<std::atomic<std::size_t>> done_ = std::make_shared<std::atomic<std::size_t>>(0);
    int fail_next_ = 0;
};

// The label texts of a window's tree, in tree order.
inline void label_texts(const std::string& window, std::vector<std::string>& out) {
    for (const std::string& child : tk::call("winfo", "children", window).strings()) {
        if (tk::call("winfo", "class", child).str() == "Label")
            out.push_back(tk::call(child, "cget", "-text").str());
        label_texts(child, out);
    }
}

}  // namespace tralvo::presentation::online_test
