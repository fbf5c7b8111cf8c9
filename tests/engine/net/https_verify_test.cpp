/*
 * Starts a TLS server whose certificate was signed with its own key and checks that the HTTP
 * client gives up during the handshake. The certificate and key are written to the test's data
 * folder, the server loads them and listens on its own thread, and the test steps frames until the
 * request is done. The server is stopped and joined before the results are checked.
 */
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/net/http.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Writes a fresh self-signed certificate for 127.0.0.1 and its key as PEM files.
void makeSelfSigned(const std::filesystem::path& certPath, const std::filesystem::path& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Versions are counted from 0, so 2 means X.509 version 3, which is needed to carry
    // extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid from now for one hour, so the dates give the client no reason to refuse it.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate requires.
    X509_set_issuer_name(cert, name);
    // Names the address the client connects to. With a matching address, the missing authority is
    // what is left to object to.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, const_cast<char*>("IP:127.0.0.1"));
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    // The signature covers the fields and the extension, so it comes after they are set.
    X509_sign(cert, key, EVP_sha256());
    FILE* c = std::fopen(certPath.c_str(), "wb");
    PEM_write_X509(c, cert);
    std::fclose(c);
    FILE* k = std::fopen(keyPath.c_str(), "wb");
    // Without a cipher the key is written unencrypted, and the server can load it without a
    // password.
    PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
}

class HttpsVerifyTest : public EngineTest {};

}  // namespace

// The peer's certificate is checked: a server on 127.0.0.1 with a certificate no authority
// signed is refused before any answer is read.
TEST_F(HttpsVerifyTest, UntrustedCertificateIsRefused) {
    const auto cert = dataPath() / "cert.pem", key = dataPath() / "key.pem";
    makeSelfSigned(cert, key);
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    // Written on a server thread and read here only after join(), so it needs no lock.
    bool answered = false;
    server.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
        answered = true;
        res.set_content("hello", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    auto h = Http::get({"https://127.0.0.1:" + std::to_string(port) + "/hello"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!h.done() && std::chrono::steady_clock::now() < deadline) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Comes before the assertions, because one that returned early would destroy a thread still
    // running, and that ends the process.
    server.stop();
    thread.join();

    ASSERT_TRUE(h.done());
    EXPECT_FALSE(h.response().success);
    EXPECT_EQ(h.response().status, 0);
    // Tells a refused certificate from another connection failure, which could also give status 0.
    EXPECT_NE(h.response().error.find("certificate"), std::string::npos) << h.response().error;
    EXPECT_FALSE(answered);
}
