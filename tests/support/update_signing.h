#pragma once
// A key pair made in the test, and what the maker's server publishes for an update: the version
// file, the manifest, its signature and the package.

#include <sodium.h>

#include <array>
#include <string>

#include "engine/model/update.h"
#include "tests/support/http_server.h"

namespace velmora::test_support {

class SigningKey {
  public:
    SigningKey() {
        if (sodium_init() < 0) std::abort();
        crypto_sign_keypair(pk_.data(), sk_.data());
    }
    std::string publicBase64() const { return encodeBase64(pk_.data(), pk_.size()); }
    std::string sign(const std::string& text) const {
        std::string sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(text.data()), text.size(), sk_.data());
        return sig;
    }

  private:
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk_{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sk_{};
};

inline std::string sha256Of(const std::string& bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

// One 24-byte record per version: a Double (unused), then the version as a short string.
inline std::string versionFile(std::initializer_list<std::string> versions) {
    std::string out;
    for (const std::string& v : versions) {
        std::string record(24, '\0');
        record[8] = static_cast<char>(v.size());
        record.replace(9, v.size(), v);
        out += record;
    }
    return out;
}

inline std::string manifestFor(const std::string& version, const std::string& package) {
    return manifestText({version, package.size(), sha256Of(package)});
}

// Serves version `version` with the package signed by `key`.
inline void publishUpdate(HttpServer& server, const SigningKey& key, const std::string& version,
                          const std::string& package) {
    const std::string manifest = manifestFor(version, package);
    server.serve("/downloads/verinfos.vlm", {200, versionFile({"2.2.0.0", version})});
    server.serve("/downloads/vlmupdate.manifest", {200, manifest});
    server.serve("/downloads/vlmupdate.manifest.sig", {200, key.sign(manifest)});
    server.serve("/downloads/vlmupdate.deb", {200, package});
}

}  // namespace velmora::test_support
