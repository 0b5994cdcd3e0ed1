/*
 * Checks for a published version, fetches and verifies the update package, and replaces the league
 * and team name lists. downloadUpdate demands that the signed manifest names the version its
 * caller passes in, and then holds the package against the size and digest of that manifest. It
 * stores package, manifest and signature side by side, from which checkDownloadedUpdate repeats
 * the verification later. Each of the network functions stops at the first failed step and reports
 * through flags and texts in its result. The order of signature, manifest fields, size and digest
 * matters, because each step relies on the one before.
 */
#include "engine/model/update.h"

#include <sodium.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/format/codepage.h"
#include "engine/format/lists.h"
#include "engine/matchday/downloads.h"
#include "engine/model/strings.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

bool sodiumReady() {
    // sodium_init returns 1 when the library is already initialised, so only negative values are
    // failures. The static local makes the call happen once, also with several threads.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Limits the manifest and the signature alike, both when they are fetched and when they are read
// back from disk.
constexpr std::size_t kMaxManifestBytes = 4096;
constexpr const char* kManifestHeader = "Velmora-Update 1";

std::string hex(const unsigned char* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // High half first, in lower case: byte 0x0F becomes "0f". Digests are compared as plain text
    // with the manifest, so this form has to match what isLowerHex admits.
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

bool isLowerHex(std::string_view s) {
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string versionFileProblem(const Bytes& content) {
    return parseVersionFile(content) ? "" : "Die Versionsdatei vom Server ist nicht lesbar.";
}

std::string listProblem(const Bytes& content) {
    // An empty answer must be tested separately, since 0 is a multiple of the record size and
    // would pass the division.
    return !content.empty() && content.size() % kListRecordSize == 0
               ? ""
               : "Die Liste vom Server besteht nicht aus ganzen Einträgen zu 82 Bytes.";
}

// Works on a copy of the verdict, so a refusal still carries the manifest, size or digest found up
// to that point.
UpdateVerdict refused(UpdateVerdict v, UpdateRefusal why) {
    v.verified = false;
    v.reason = why;
    return v;
}

}  // namespace

// ---- Version file -------------------------------------------------------------------------------

std::optional<VersionInfo> parseVersionFile(const Bytes& bytes) {
    if (bytes.empty() || bytes.size() % kVersionRecordSize != 0) return std::nullopt;
    // Only the last record counts. Its byte 8 is the text length and the text starts at byte 9:
    // length 5 takes bytes 9 to 13. The limit of 15 applies before any text is read.
    const std::size_t last = bytes.size() - kVersionRecordSize;
    const std::size_t length = bytes[last + 8];
    if (length == 0 || length > 15) return std::nullopt;
    VersionInfo v;
    v.records = bytes.size() / kVersionRecordSize;
    v.version =
        cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()) + last + 9, length));
    return v;
}

IoResult readVersionFile(const fs::path& file, VersionInfo& out) {
    Bytes bytes;
    if (IoResult r = readFile(file, bytes, recordFileLimit("eine Versionsdatei")); !r) return r;
    const std::optional<VersionInfo> v = parseVersionFile(bytes);
    if (!v)
        return IoResult::failure("Die Datei \"" + displayName(file) + "\" ist keine lesbare Versionsdatei.");
    // The caller's value is written only after the file has been read and parsed; on failure it
    // stays as it was.
    out = *v;
    return {};
}

// ---- Manifest and signature ---------------------------------------------------------------------

std::optional<UpdateManifest> parseManifest(std::string_view text) {
    // Each of the four lines must end with a line feed, the last one too. A text that stops after
    // the digest without one gives no manifest.
    std::string_view lines[4];
    for (std::string_view& line : lines) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        line = text.substr(0, end);
        text.remove_prefix(end + 1);
    }
    // Whatever remains after the fourth line rejects the text, as does a carriage return at the
    // end of the header line.
    if (!text.empty() || lines[0] != kManifestHeader) return std::nullopt;
    // Gives the rest of the line behind its key. The keys are tied to fixed lines, so the same
    // fields in another order are refused.
    auto value = [](std::string_view line, std::string_view key) -> std::optional<std::string_view> {
        if (line.substr(0, key.size()) != key) return std::nullopt;
        return line.substr(key.size());
    };
    const auto version = value(lines[1], "version="), size = value(lines[2], "size="),
               sha = value(lines[3], "sha256=");
    // Twelve digits at most keep the size far from overflowing 64 bits. A leading zero is refused,
    // so each size has one spelling: "0" is accepted, "07" is not.
    if (!version || !size || !sha || version->empty() || version->size() > 15 || size->empty() ||
        size->size() > 12 || (size->size() > 1 && size->front() == '0') || sha->size() != 64 ||
        !isLowerHex(*sha))
        return std::nullopt;
    UpdateManifest m;
    // Admits printable ASCII without the blank, codes 33 to 126.
    for (const char c : *version)
        if (static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 126) return std::nullopt;
    for (const char c : *size) {
        if (c < '0' || c > '9') return std::nullopt;
        // Builds the value digit by digit: "450" passes through 4 and 45 to 450.
        m.size = 10 * m.size + static_cast<std::uint64_t>(c - '0');
    }
    // The package limit is applied here already, so a download can rely on the announced size
    // being within it.
    if (m.size > kMaxPackageBytes) return std::nullopt;
    m.version = std::string(*version);
    m.sha256 = std::string(*sha);
    return m;
}

std::string manifestText(const UpdateManifest& m) {
    // Must produce exactly the layout parseManifest reads, including the final line feed. A
    // signature covers these bytes, so a changed separator would invalidate it.
    return std::string(kManifestHeader) + "\nversion=" + m.version + "\nsize=" + std::to_string(m.size) +
           "\nsha256=" + m.sha256 + "\n";
}

std::optional<std::array<std::uint8_t, kPublicKeyBytes>> decodePublicKey(std::string_view base64) {
    // The library macro counts the terminating zero, hence the subtraction. A key of 32 bytes, for
    // example, has 44 characters including the padding.
    if (!sodiumReady() ||
        base64.size() != sodium_base64_ENCODED_LEN(kPublicKeyBytes, sodium_base64_VARIANT_ORIGINAL) - 1)
        return std::nullopt;
    std::array<std::uint8_t, kPublicKeyBytes> key{};
    std::size_t length = 0;
    const char* end = nullptr;
    // Because an end pointer is passed, the decoder does not itself reject characters it left
    // unread. Comparing the pointer with the end of the text does that, and the length test
    // excludes a key that is too short.
    if (sodium_base642bin(key.data(), key.size(), base64.data(), base64.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length != kPublicKeyBytes || end != base64.data() + base64.size())
        return std::nullopt;
    return key;
}

std::string encodeBase64(const std::uint8_t* data, std::size_t size) {
    if (!sodiumReady()) return {};
    // Room for the terminating zero is required by the encoder; it is taken off again below.
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();  // the terminating zero
    return out;
}

std::optional<std::string> fileSha256(const fs::path& file) {
    if (!sodiumReady()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::array<char, 64 * 1024> block{};
    // The final read is usually short and sets the fail state, yet its bytes count: 100,000 bytes
    // arrive as 65,536 and 34,464. So the hash is updated before the loop condition is tested
    // again.
    while (in) {
        in.read(block.data(), block.size());
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(block.data()),
                                  static_cast<unsigned long long>(in.gcount()));
    }
    // End of file also ends the loop; only the bad state tells a read error from it, and a digest
    // of half a file must not be returned.
    if (in.bad()) return std::nullopt;
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return hex(digest, sizeof digest);
}

std::string refusalName(UpdateRefusal r) {
    switch (r) {
        case UpdateRefusal::None:
            return "";
        case UpdateRefusal::Signature:
            return "signature";
        case UpdateRefusal::Manifest:
            return "manifest";
        case UpdateRefusal::Version:
            return "version";
        case UpdateRefusal::Size:
            return "size";
        case UpdateRefusal::Sha256:
            return "sha256";
        case UpdateRefusal::Download:
            return "download";
    }
    // Reached only by a value outside the enumeration, which reads like no refusal.
    return "";
}

UpdateVerdict verifyManifest(const std::string& manifest, const std::string& signature,
                             const std::string& publicKeyBase64,
                             const std::optional<std::string>& expectedVersion) {
    UpdateVerdict v;
    const auto key = decodePublicKey(publicKeyBase64);
    // The length is tested before the call because the library reads a fixed number of signature
    // bytes from the pointer, whatever the string holds. An undecodable key is reported as a
    // signature refusal too.
    if (!key || signature.size() != kSignatureBytes ||
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                    reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size(),
                                    key->data()) != 0)
        return refused(v, UpdateRefusal::Signature);
    // Parsing waits until the signature holds, so the version, size and digest used from here on
    // come from signed bytes.
    v.manifest = parseManifest(manifest);
    if (!v.manifest) return refused(v, UpdateRefusal::Manifest);
    // Without an expected version any version passes. With one, the texts must be identical: "2.1"
    // does not match "2.10".
    if (expectedVersion && v.manifest->version != *expectedVersion) return refused(v, UpdateRefusal::Version);
    v.verified = true;
    return v;
}

UpdateVerdict verifyUpdateFile(const std::string& manifest, const std::string& signature,
                               const fs::path& file, const std::string& publicKeyBase64,
                               const std::optional<std::string>& expectedVersion) {
    UpdateVerdict v = verifyManifest(manifest, signature, publicKeyBase64, expectedVersion);
    if (!v.verified) return v;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    // A missing file and a directory have no usable size and are refused under that reason.
    if (ec || !fs::is_regular_file(file, ec)) return refused(v, UpdateRefusal::Size);
    v.size = size;
    // The cheap comparison comes first and spares hashing a file that cannot match.
    if (size != v.manifest->size) return refused(v, UpdateRefusal::Size);
    const std::optional<std::string> sha = fileSha256(file);
    if (!sha) return refused(v, UpdateRefusal::Sha256);
    // Stored before the comparison, so a refused verdict shows the digest actually found.
    v.sha256 = *sha;
    if (*sha != v.manifest->sha256) return refused(v, UpdateRefusal::Sha256);
    return v;
}

// ---- Messages -----------------------------------------------------------------------------------

std::string packageDownloadFailedMessage(const std::string& makerAddress) {
    return "Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal oder laden Sie das "
           "Update "
           "von \"" +
           makerAddress + "\" herunter.";
}

std::string listDownloadDoneMessage(const std::string& backupName) {
    return "Der Download war erfolgreich. Die vorhandene Datei wurde nicht überschrieben, sie wurde in \"" +
           backupName + "\" umbenannt.";
}

std::string installQuestion(const std::string& dataFolder) {
    // The file name is written out here and in the two messages below; it has to stay the same as
    // in updateFiles.
    return "Um die Installation durchführen zu können, muss das Programm jetzt geschlossen werden. Das "
           "Update "
           "wird gestartet. Wenn etwas schief läuft, bitte das Update manuell durch Doppelklick auf die "
           "Datei "
           "\"Update.deb\" im Verzeichnis " +
           dataFolder + " starten.\r\rSoll fortgefahren werden?";
}

std::string installNotStartedMessage(const std::string& dataFolder) {
    return "Update konnte nicht gestartet werden. Bitte schließen Sie das Programm und starten Sie das "
           "Update "
           "manuell durch Doppelklick auf die Datei \"Update.deb\" im Verzeichnis " +
           dataFolder + ".";
}

std::string installDeclinedMessage(const std::string& dataFolder) {
    return "Installation wurde auf Ihren Wunsch abgebrochen. Sie  könnnen das Update manuell durch "
           "Doppelklick "
           "auf die Datei \"Update.deb\" im Verzeichnis " +
           dataFolder + " starten.";
}

// ---- Downloads ----------------------------------------------------------------------------------

bool secureAddress(const std::string& address) {
    std::string lower = address;
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
    // have.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The scheme alone is 8 characters long, so at least one character must follow it.
    if (lower.rfind("https://", 0) == 0) return lower.size() > 8;
    if (lower.rfind("http://", 0) != 0) return false;
    const std::string_view rest = std::string_view(lower).substr(7);
    // Plain http is accepted for these loopback names. The name must be followed by the end, a
    // colon or a slash: localhost:8080 passes, localhostx does not.
    for (const std::string_view host : {"127.0.0.1", "localhost", "[::1]"})
        if (rest.substr(0, host.size()) == host &&
            (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/'))
            return true;
    return false;
}

UpdateFiles updateFiles(const DataPaths& paths) {
    return {paths.root / "Update.deb", paths.root / "Update.manifest", paths.root / "Update.manifest.sig"};
}

UpdateCheck checkForUpdate(HttpClient& http, const MakerServer& server, const DataPaths& paths,
                           const std::string& installedVersion) {
    UpdateCheck c;
    c.installed = installedVersion;
    c.secure = secureAddress(server.baseAddress());
    if (!c.secure) return c;
    c.connected = serverReachable(http, server.baseAddress(), &c.error);
    if (!c.connected) return c;
    const fs::path file = paths.root / kVersionFileName;
    std::error_code ec;
    // Removes the version file of an earlier check, so that a failed download leaves no old
    // version behind to be taken for the current one.
    fs::remove(file, ec);
    if (!downloadFile(http, server.url(MakerServer::versionFilePath()), paths.temp, file,
                      {kRecordFileMaxBytes, versionFileProblem}, &c.error))
        return c;
    VersionInfo v;
    if (IoResult r = readVersionFile(file, v); !r) {
        c.error = r.error;
        return c;
    }
    c.ok = true;
    c.available = v.version;
    // Any difference enables the download, not just a higher version: with "2.10" installed, a
    // published "2.9" enables it as well.
    c.downloadEnabled = c.available != c.installed;
    return c;
}

UpdateDownload downloadUpdate(HttpClient& http, const MakerServer& server, const DataPaths& paths,
                              const std::string& publicKeyBase64, const std::string& publishedVersion) {
    UpdateDownload d;
    d.secure = secureAddress(server.baseAddress());
    if (!d.secure) return d;
    d.connected = serverReachable(http, server.baseAddress(), &d.error);
    if (!d.connected) return d;
    // Records the reason in the shared result and returns a copy of it. An empty error text leaves
    // an error that is already set untouched.
    auto fail = [&d](UpdateRefusal why, std::string error = {}) {
        d.reason = why;
        if (!error.empty()) d.error = std::move(error);
        return d;
    };
    const HttpResponse manifest = http.get(server.url(MakerServer::manifestPath()), kMaxManifestBytes);
    if (!manifest.ok) return fail(UpdateRefusal::Download, manifest.error);
    const HttpResponse signature = http.get(server.url(MakerServer::signaturePath()), kMaxManifestBytes);
    if (!signature.ok) return fail(UpdateRefusal::Download, signature.error);
    // The small files are verified before the package is requested, so a bad signature or another
    // version costs no large transfer.
    const UpdateVerdict first =
        verifyManifest(manifest.body, signature.body, publicKeyBase64, publishedVersion);
    if (!first.verified) {
        d.fetched = false;
        return fail(first.reason);
    }
    const std::uint64_t announced = first.manifest->size;

    TempFile temp(paths.temp, "update-");
    if (temp.path().empty())
        return fail(UpdateRefusal::Download, "Im Ordner \"" + displayName(paths.temp) +
                                                 "\" kann keine temporäre Datei angelegt werden.");
    bool tooLong = false, writeFailed = false;
    std::uint64_t received = 0;
    // Hashed block by block as it arrives, so the package is never read twice.
    crypto_hash_sha256_state hash;
    crypto_hash_sha256_init(&hash);
    {
        std::ofstream out(temp.path(), std::ios::binary | std::ios::trunc);
        const HttpResponse r =
            http.stream(server.url(MakerServer::installerPath()), static_cast<std::size_t>(kMaxPackageBytes),
                        [&](std::string_view chunk) {
                            // The chunk is counted before it is used. With 1000 bytes announced
                            // and 900 received, a chunk of 200 gives 1100 and ends the transfer
                            // before it is hashed or written.
                            received += chunk.size();
                            if (received > announced) {
                                tooLong = true;
                                return false;
                            }
                            crypto_hash_sha256_update(
                                &hash, reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size());
                            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                            // The flag stays set once a write has failed, and returning false asks
                            // the transfer to stop.
                            writeFailed = writeFailed || !out;
                            return !writeFailed;
                        });
        // Closing flushes the buffer, so a full disk may show up only here; the stream state is
        // therefore examined again afterwards.
        out.close();
        writeFailed = writeFailed || out.fail();
        // Comes before the response test, as a transfer stopped by the callback could otherwise be
        // reported as a failed download instead of a wrong size.
        if (tooLong) {
            d.fetched = true;
            return fail(UpdateRefusal::Size);
        }
        if (!r.ok) return fail(UpdateRefusal::Download, r.error);
        if (writeFailed)
            return fail(UpdateRefusal::Download,
                        "Die Datei \"" + displayName(temp.path()) + "\" kann nicht geschrieben werden.");
    }
    d.fetched = true;
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&hash, digest);
    // Too many bytes were handled above, so this catches a package that ended early.
    if (received != announced) return fail(UpdateRefusal::Size);
    // The digest is compared while the package still has its temporary name; on a mismatch an
    // existing Update.deb is not replaced.
    if (hex(digest, sizeof digest) != first.manifest->sha256) return fail(UpdateRefusal::Sha256);

    const UpdateFiles files = updateFiles(paths);
    std::error_code ec;
    // Takes the place of an older package in one step. A rename cannot cross file systems, so the
    // temporary folder must be on the same one as the data folder.
    fs::rename(temp.path(), files.package, ec);
    if (ec)
        return fail(UpdateRefusal::Download,
                    "Die Datei \"" + displayName(files.package) + "\" kann nicht angelegt werden.");
    temp.release();
    // The temporary file was private; the package is read by the system's installer as well.
    fs::permissions(
        files.package,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ec);
    // The received bytes are saved unchanged rather than rebuilt from the parsed fields, since the
    // signature applies to exactly these bytes.
    if (IoResult w = saveFile(files.manifest, manifest.body); !w)
        return fail(UpdateRefusal::Download, w.error);
    if (IoResult w = saveFile(files.signature, signature.body); !w)
        return fail(UpdateRefusal::Download, w.error);
    d.verified = true;
    d.file = files.package;
    return d;
}

UpdateVerdict checkDownloadedUpdate(const DataPaths& paths, const std::string& publicKeyBase64,
                                    const std::optional<std::string>& expectedVersion) {
    const UpdateFiles files = updateFiles(paths);
    std::string manifest, signature;
    UpdateVerdict v;
    // A file that cannot be read counts as a missing signature, and the package is then not looked
    // at.
    if (!readTextFile(files.manifest, manifest, {kMaxManifestBytes, "ein Update-Manifest"}) ||
        !readTextFile(files.signature, signature, {kMaxManifestBytes, "eine Signatur"}))
        v = refused(v, UpdateRefusal::Signature);
    else
        v = verifyUpdateFile(manifest, signature, files.package, publicKeyBase64, expectedVersion);
    if (!v.verified) {
        std::error_code ec;
        // After any refusal all three files are removed together, because none is of use without
        // the others. An error while removing does not change the verdict.
        for (const fs::path& f : {files.package, files.manifest, files.signature}) fs::remove(f, ec);
    }
    return v;
}

ListDownload downloadList(HttpClient& http, const MakerServer& server, const DataPaths& paths,
                          DataList list) {
    ListDownload d;
    const bool leagues = list == DataList::Leagues;
    d.file = leagues ? paths.leagueList() : paths.teamNameList();
    const fs::path backup = paths.einstellungen / (leagues ? "ligen.bak" : "meineseine.bak");
    d.secure = secureAddress(server.baseAddress());
    if (!d.secure) return d;
    d.connected = serverReachable(http, server.baseAddress(), &d.error);
    if (!d.connected) return d;
    // The new list waits under its own name in the temporary folder; the current list is not
    // touched until the content has passed listProblem.
    const fs::path arrived = paths.temp / (d.file.filename().string() + ".neu");
    const std::string path = leagues ? MakerServer::leagueListPath() : MakerServer::teamNameListPath();
    if (!downloadFile(http, server.url(path), paths.temp, arrived, {kMaxPageBytes, listProblem}, &d.error)) {
        std::error_code ec;
        fs::remove(arrived, ec);
        return d;
    }
    std::error_code ec;
    if (fs::exists(d.file, ec)) {
        // Only one backup is kept: the one from the previous download gives way to the list now in
        // use. On a first download there is no list, and the backup path stays empty.
        fs::remove(backup, ec);
        fs::rename(d.file, backup, ec);
        if (ec) {
            d.error = "Die Datei \"" + displayName(d.file) + "\" lässt sich nicht umbenennen.";
            fs::remove(arrived, ec);
            return d;
        }
        d.backup = backup;
    }
    fs::rename(arrived, d.file, ec);
    if (ec) {
        d.error = "Die Datei \"" + displayName(d.file) + "\" kann nicht angelegt werden.";
        std::error_code back;
        // Tries to undo the move to the backup name, so that a failed replacement does not leave
        // the program without its list.
        if (!d.backup.empty()) fs::rename(d.backup, d.file, back);
        d.backup.clear();
        fs::remove(arrived, back);
        return d;
    }
    d.ok = true;
    return d;
}

}  // namespace velmora
