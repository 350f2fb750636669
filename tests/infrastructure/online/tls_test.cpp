// The program's own options (https only, verification on) against a TLS
// server on the loopback address whose certificate was made for this test.

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tralvo/infrastructure/http/curl_http_client.hpp"
#include "tralvo/infrastructure/updates.hpp"

#include "loopback.hpp"
#include "support/http_test_server.hpp"

namespace tralvo::infrastructure::test {
namespace {

using ::testing::HasSubstr;
using tralvo::test_support::make_test_pki;
using tralvo::test_support::ScriptedResponse;
using tralvo::test_support::TestHttpServer;
using tralvo::test_support::TestPki;

using namespace std::chrono_literals;

// The certificates are made once for the suite and shared through pki_, while the CA file is
// written before each test and removed after it. A server presents pki_->server, and a client
// accepts it when its ca_file names that CA file.
class TlsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { pki_ = new TestPki(make_test_pki()); }
    static void TearDownTestSuite() {
        delete pki_;
        pki_ = nullptr;
    }

    void SetUp() override {
        // The process id keeps test processes that run at the same time from overwriting or
        // removing each other's file.
        ca_file_ = std::filesystem::path(::testing::TempDir()) /
                   ("tralvo-test-ca-" + std::to_string(::getpid()) + ".pem");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a client reads it.
        std::ofstream(ca_file_, std::ios::binary) << pki_->ca_certificate_pem;
    }
    void TearDown() override { std::filesystem::remove(ca_file_); }

    // The product's options; only the trust store is the test's.
    http::HttpOptions trusting_options() const {
        http::HttpOptions options;
        options.ca_file = ca_file_;
        options.no_proxy = true;
        return options;
    }

    static TestPki* pki_;
    std::filesystem::path ca_file_;
};

TestPki* TlsTest::pki_ = nullptr;

TEST_F(TlsTest, AnUntrustedCertificateFailsBeforeAnyRequestIsSent) {
    TestHttpServer server(pki_->server);
    server.add(ScriptedResponse::ok("secret"));
    http::HttpOptions options;  // the system's trust store only
    options.no_proxy = true;

    EXPECT_THAT(
        failure_of([&] { http::CurlHttpClient(options).get(request_to(server.url(), 2s)); }),
        HasSubstr("certificate"));
    // The handshake needs a connection, so one is expected. The empty request list is what shows
    // that nothing was sent over it after the certificate failed.
    EXPECT_EQ(server.connections(), 1);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TlsTest, TheTrustedCertificateIsAccepted) {
    TestHttpServer server(pki_->server);
    server.add(ScriptedResponse::ok("secret"));

    EXPECT_EQ(http::CurlHttpClient(trusting_options()).get(request_to(server.url(), 2s)).body,
              "secret");
}

TEST_F(TlsTest, ACertificateForAnotherHostIsRefused) {
    // This certificate is issued for elsewhere.invalid, while the request goes to 127.0.0.1.
    const TestPki other = make_test_pki("DNS:elsewhere.invalid");
    const std::filesystem::path other_ca = ca_file_.string() + ".other";
    std::ofstream(other_ca, std::ios::binary) << other.ca_certificate_pem;
    TestHttpServer server(other.server);
    server.add(ScriptedResponse::ok("secret"));
    http::HttpOptions options = trusting_options();
    // Trusts the CA that signed this certificate, so the chain is accepted and only the host name
    // can fail. With the fixture's CA the chain would fail first and the name check would go
    // untested.
    options.ca_file = other_ca;

    EXPECT_THAT(
        failure_of([&] { http::CurlHttpClient(options).get(request_to(server.url(), 2s)); }),
        HasSubstr("127.0.0.1"));
    EXPECT_TRUE(server.requests().empty());
    std::filesystem::remove(other_ca);
}

TEST_F(TlsTest, ARedirectToPlainHttpIsNotFollowed) {
    TestHttpServer plain;
    TestHttpServer server(pki_->server);
    server.add(ScriptedResponse::redirect(302, plain.url("/update.json")));

    // The first hop uses the trusted certificate and succeeds, so the failure comes from the
    // redirect's scheme.
    EXPECT_THAT(failure_of([&] {
                    http::CurlHttpClient(trusting_options()).get(request_to(server.url(), 2s));
                }),
                HasSubstr("http"));
    EXPECT_EQ(plain.connections(), 0);
}

TEST_F(TlsTest, TheUpdateCheckWorksOverVerifiedHttps) {
    TestHttpServer server(pki_->server);
    server.add(ScriptedResponse::ok(R"({"version": "1.2.0", "download_url": "https://x/p.zip"})"));

    // The served version 1.2.0 is newer than the 1.0.0 passed in, so an update has to be reported.
    const UpdateResult result = check_for_update(http::CurlHttpClient(trusting_options()),
                                                 server.url("/tralvo/update.json"), "1.0.0");

    EXPECT_EQ(result.error, std::nullopt);
    EXPECT_TRUE(result.available);
    // Stops the test before the next line dereferences an empty info.
    ASSERT_TRUE(result.info);
    EXPECT_EQ(result.info->version, "1.2.0");
}

}  // namespace
}  // namespace tralvo::infrastructure::test
