// sign-update: the maker's tool for update packages.
//
//   sign-update keygen SECRET-KEY-FILE
//       makes a key pair; writes the secret key (base64) to the file, readable only by its owner,
//       and prints the public key (base64) for the setting Update/Schluessel.
//   sign-update sign SECRET-KEY-FILE PACKAGE VERSION OUT-FOLDER
//       writes OUT-FOLDER/vlmupdate.manifest (version, size and SHA-256 of the package) and
//       OUT-FOLDER/vlmupdate.manifest.sig (the Ed25519 signature of the manifest's bytes).
//
// The secret key never belongs in the repository.

#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/io/file_io.h"
#include "engine/model/update.h"

using namespace velmora;

namespace {

int usage() {
    std::cerr << "Aufruf: sign-update keygen GEHEIMSCHLUESSEL-DATEI\n"
                 "        sign-update sign GEHEIMSCHLUESSEL-DATEI PAKET VERSION AUSGABE-ORDNER\n";
    return 2;
}

int keygen(const std::filesystem::path& secretFile) {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    if (std::filesystem::exists(secretFile)) {
        std::cerr << "Die Datei " << secretFile << " gibt es schon; sie wird nicht überschrieben.\n";
        return 2;
    }
    const mode_t old = ::umask(077);
    std::ofstream out(secretFile, std::ios::binary);
    out << encodeBase64(sk, sizeof sk) << "\n";
    out.close();
    ::umask(old);
    sodium_memzero(sk, sizeof sk);
    if (!out) {
        std::cerr << "Die Datei " << secretFile << " kann nicht geschrieben werden.\n";
        return 2;
    }
    std::cout << encodeBase64(pk, sizeof pk) << "\n";
    return 0;
}

int sign(const std::filesystem::path& secretFile, const std::filesystem::path& package,
         const std::string& version, const std::filesystem::path& outFolder) {
    std::string secretText;
    if (IoResult r = readTextFile(secretFile, secretText); !r) {
        std::cerr << r.error << "\n";
        return 2;
    }
    while (!secretText.empty() && (secretText.back() == '\n' || secretText.back() == '\r'))
        secretText.pop_back();
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    std::size_t length = 0;
    if (sodium_base642bin(sk, sizeof sk, secretText.data(), secretText.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length != sizeof sk) {
        std::cerr << "Die Datei " << secretFile << " enthält keinen geheimen Schlüssel.\n";
        return 2;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(package, ec);
    const auto sha = fileSha256(package);
    if (ec || !sha) {
        std::cerr << "Das Paket " << package << " kann nicht gelesen werden.\n";
        return 2;
    }
    const UpdateManifest m{version, size, *sha};
    const std::string text = manifestText(m);
    if (!parseManifest(text)) {
        std::cerr << "Die Version \"" << version
                  << "\" passt nicht in ein Manifest (1 bis 15 Zeichen ohne Leerzeichen).\n";
        return 2;
    }
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(), sk);
    sodium_memzero(sk, sizeof sk);
    if (IoResult r = saveFile(outFolder / "vlmupdate.manifest", text); !r) {
        std::cerr << r.error << "\n";
        return 2;
    }
    if (IoResult r = saveFile(outFolder / "vlmupdate.manifest.sig", sig, sizeof sig); !r) {
        std::cerr << r.error << "\n";
        return 2;
    }
    std::cout << text;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (sodium_init() < 0) return 1;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "keygen" && argc == 3) return keygen(argv[2]);
    if (command == "sign" && argc == 6) return sign(argv[2], argv[3], argv[4], argv[5]);
    return usage();
}
