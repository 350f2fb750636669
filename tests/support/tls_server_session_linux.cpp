/*
 * Makes a throwaway certificate authority and a server certificate in memory, then runs the
 * server's side of TLS over a socket the caller supplies. make_test_pki hands the results out as
 * PEM text, Context parses the server's pair into an SSL_CTX, and each Session draws its own SSL
 * object from that context. Setup errors throw through fail. Once a session exists, accept, read
 * and write report through a Step instead: either a byte count, or what to wait for before calling
 * again, or failure.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "support/tls_server_session.hpp"

namespace tralvo::test_support {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("test server: " + what);
}

struct BioDeleter {
    void operator()(BIO* bio) const noexcept { BIO_free(bio); }
};
struct X509Deleter {
    void operator()(X509* x) const noexcept { X509_free(x); }
};
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
};
using BioPtr = std::unique_ptr<BIO, BioDeleter>;
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// Suits OpenSSL calls whose success value is exactly 1, so 0 and negative results both throw.
// X509_sign returns the signature's length instead, which is why sign() tests its result itself.
void check(int ok, const char* what) {
    if (ok != 1) fail(what);
}

KeyPtr make_key() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) fail("EC key generation failed");
    return key;
}

// The value "hash" is computed from the public key of cert, and "keyid" is taken from the issuer's
// subject key identifier. So cert needs its key first, and the issuer needs that identifier before
// another certificate asks for "keyid".
void add_extension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) fail("bad certificate extension");
    // The certificate stores a copy, so ext is freed whatever the result, and before check can
    // throw. Position -1 appends.
    const int ok = X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    check(ok, "X509_add_ext");
}

// Returns an unsigned certificate: the signature covers the extensions, so they must all be added
// before sign(). With a null issuer the certificate names itself as issuer, as a root does.
X509Ptr make_certificate(EVP_PKEY* key, const char* common_name, X509* issuer, long serial) {
    X509Ptr cert(X509_new());
    if (!cert) fail("X509_new");
    // X.509 stores the version less one, so 2 means version 3, which extensions require.
    check(X509_set_version(cert.get(), 2), "X509_set_version");
    check(ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial), "serial");
    // Valid from an hour ago, so a peer whose clock runs slightly behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24L * 3600);
    check(X509_set_pubkey(cert.get(), key), "X509_set_pubkey");
    X509_NAME* name = X509_get_subject_name(cert.get());
    check(
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0),
        "subject");
    check(X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name),
          "issuer");
    return cert;
}

void sign(X509* cert, EVP_PKEY* key) {
    if (X509_sign(cert, key, EVP_sha256()) <= 0) fail("X509_sign");
}

std::string to_pem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), cert), "PEM_write_bio_X509");
    char* data = nullptr;
    // This only points data into the BIO's own buffer; the string must copy the bytes before bio
    // is freed on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string to_pem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr),
          "PEM_write_bio_PrivateKey");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// The BIO reads directly from pem's storage, so pem must outlive it.
BioPtr pem_bio(const std::string& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) fail("BIO_new_mem_buf");
    return bio;
}

}  // namespace

TestPki make_test_pki(std::string_view subject_alt_name) {
    KeyPtr ca_key = make_key();
    X509Ptr ca = make_certificate(ca_key.get(), "Tralvo Test CA", nullptr, 1);
    add_extension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    add_extension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    add_extension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    sign(ca.get(), ca_key.get());

    KeyPtr server_key = make_key();
    X509Ptr server = make_certificate(server_key.get(), "loopback", ca.get(), 2);
    add_extension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    add_extension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    add_extension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    add_extension(server.get(), ca.get(), NID_subject_alt_name, std::string(subject_alt_name));
    add_extension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
    sign(server.get(), ca_key.get());

    return TestPki{to_pem(ca.get()), TlsIdentity{to_pem(server.get()), to_pem(server_key.get())}};
}

namespace tls {

struct Context::Native {
    SSL_CTX* ctx = nullptr;
    ~Native() { SSL_CTX_free(ctx); }
};

struct Session::Native {
    SSL* ssl = nullptr;
    ~Native() { SSL_free(ssl); }

    // Must directly follow the call that gave rc, on the same thread, because SSL_get_error also
    // looks at that thread's error queue. Five bytes read give {5, Nothing}; a finished handshake
    // gives {1, Nothing}.
    Step step(int rc) const {
        if (rc > 0) return {static_cast<std::size_t>(rc), Need::Nothing};
        switch (SSL_get_error(ssl, rc)) {
            case SSL_ERROR_WANT_READ:
                return {0, Need::Read};
            case SSL_ERROR_WANT_WRITE:
                return {0, Need::Write};
            default:
                // Entries left in the queue could make a later call on this thread look failed. A
                // closing notice from the peer ends up in this branch too.
                ERR_clear_error();
                return {0, Need::Failed};
        }
    }
};

Context::Context(const TlsIdentity& identity) : native_(std::make_unique<Native>()) {
    native_->ctx = SSL_CTX_new(TLS_server_method());
    if (!native_->ctx) fail("SSL_CTX_new");
    X509Ptr cert(
        PEM_read_bio_X509(pem_bio(identity.certificate_pem).get(), nullptr, nullptr, nullptr));
    KeyPtr key(PEM_read_bio_PrivateKey(pem_bio(identity.private_key_pem).get(), nullptr, nullptr,
                                       nullptr));
    // The certificate goes in before the key, so that the key is checked against it. The context
    // keeps its own references, and cert and key can be released afterwards.
    if (!cert || !key || SSL_CTX_use_certificate(native_->ctx, cert.get()) != 1 ||
        SSL_CTX_use_PrivateKey(native_->ctx, key.get()) != 1) {
        fail("cannot load the TLS identity");
    }
}

Context::~Context() = default;

Session::Session(const Context& context, loopback::Socket socket)
    : native_(std::make_unique<Native>()) {
    native_->ssl = SSL_new(context.native_->ctx);
    // SSL_free will not close this descriptor. The SSL object holds a reference to the context, so
    // the Context may be destroyed before the Session.
    if (!native_->ssl || SSL_set_fd(native_->ssl, static_cast<int>(socket)) != 1) fail("SSL_new");
}

Session::~Session() = default;

Step Session::accept() {
    return native_->step(SSL_accept(native_->ssl));
}

Step Session::read(char* buffer, std::size_t size) {
    return native_->step(SSL_read(native_->ssl, buffer, static_cast<int>(size)));
}

// After Need::Read or Need::Write the same data pointer and size must be passed again, since
// OpenSSL by default refuses a retry from another buffer.
Step Session::write(const char* data, std::size_t size) {
    return native_->step(SSL_write(native_->ssl, data, static_cast<int>(size)));
}

void Session::shutdown() {
    SSL_shutdown(native_->ssl);
}

}  // namespace tls
}  // namespace tralvo::test_support
