/*
 * Checks the update path from the version file to the package on disk, and the download of data
 * lists. The parser and signature tests work on texts and a single file; the UpdateFlow tests run
 * the real HTTP client against a test server. The version file tells whether there is something
 * new, the signed manifest names version, size and hash, and the package is accepted only when it
 * agrees with all three. Files from an earlier good download must survive each refused one.
 */
#include <gtest/gtest.h>

#include "engine/io/data_folder.h"
#include "engine/model/update.h"
#include "tests/engine/model/fixture.h"
#include "tests/support/update_signing.h"

using namespace velmora;
using namespace velmora::test_support;
namespace fs = std::filesystem;

namespace {

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Starts like a Debian package, which is an ar archive, and continues with a fixed pattern that
// repeats every 251 bytes. The content is the same in each run, 200024 bytes long, and covers many
// byte values, zero included.
const std::string kPackage = [] {
    std::string p = "!<arch>\ndebian-binary   ";
    for (int i = 0; i < 200000; ++i) p += static_cast<char>(i * 7 % 251);
    return p;
}();

// Googletest builds a new object for each test, so each one has its own folder, server and signing
// key, and nothing published in one test reaches the next.
struct UpdateFlow : ::testing::Test {
    test::TempDir dir;
    DataPaths paths;
    HttpServer server;
    CurlHttpClient http{std::chrono::seconds(5), std::chrono::seconds(2)};
    SigningKey key;
    // Fills `paths`, which the tests and tempEmpty() depend on; if it fails, the test body is not
    // run.
    void SetUp() override { ASSERT_TRUE(prepareDataFolder(dir / "daten", paths)); }
    MakerServer maker() const { return MakerServer(server.base()); }
    // An empty temp folder shows that neither a finished nor a refused download left a partial
    // file behind.
    bool tempEmpty() const { return fs::is_empty(paths.temp); }
};

}  // namespace

TEST(UpdateVersionFile, LastRecordCountsAndBadFilesAreRefused) {
    const auto v = parseVersionFile(bytesOf(versionFile({"2.2.0.0", "2.3.0.2"})));
    ASSERT_TRUE(v);
    // Both records are counted, but the version comes from the last one.
    EXPECT_EQ(v->records, 2u);
    EXPECT_EQ(v->version, "2.3.0.2");
    std::string umlaut = versionFile({"x"});
    // Byte 8 of a record is the length and the text starts at byte 9. It is stored as Windows-1252
    // and must be converted when read.
    umlaut[9] = '\xE4';  // Windows-1252 ä
    EXPECT_EQ(parseVersionFile(bytesOf(umlaut))->version, "ä");
    // 15 characters are the longest text allowed; a length of 0 or 16 is refused below.
    EXPECT_EQ(parseVersionFile(bytesOf(versionFile({std::string(15, '9')})))->version.size(), 15u);

    std::string noLength = versionFile({"2.3"});
    noLength[8] = 0;
    std::string tooLong = versionFile({"2.3"});
    tooLong[8] = 16;
    // An empty file, a file of 23 bytes and one with a single byte too many are refused as a
    // whole, even if a readable record stands at the front.
    for (const std::string& bad :
         {std::string(), std::string(23, '\x03'), versionFile({"2.3"}) + "x", noLength, tooLong})
        EXPECT_FALSE(parseVersionFile(bytesOf(bad))) << bad.size();
}

TEST(UpdateManifest, OnlyTheExactFourLinesAreAManifest) {
    const std::string sha(64, 'a');
    const std::string good = "Velmora-Update 1\nversion=2.3.0.2\nsize=1234\nsha256=" + sha + "\n";
    const auto m = parseManifest(good);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->version, "2.3.0.2");
    EXPECT_EQ(m->size, 1234u);
    // Writing the parsed values must give back the same bytes, because the signature covers the
    // exact text.
    EXPECT_EQ(manifestText(*m), good);
    // Each text breaks one rule of the form: line ends, format number, small hex digits, 64 of
    // them, no leading zero or sign in the size, a version without blanks, the order of lines, and
    // nothing after the fourth.
    for (const std::string& bad : {
             "Velmora-Update 1\r\nversion=2.3.0.2\r\nsize=1234\r\nsha256=" + sha + "\r\n",  // CRLF
             "Velmora-Update 1\nversion=2.3.0.2\nsize=1234\nsha256=" + sha,                 // last LF missing
             "Velmora-Update 2\nversion=2.3.0.2\nsize=1234\nsha256=" + sha + "\n",
             "Velmora-Update 1\nversion=2.3.0.2\nsize=1234\nsha256=" + std::string(64, 'A') + "\n",
             "Velmora-Update 1\nversion=2.3.0.2\nsize=1234\nsha256=" + std::string(63, 'a') + "\n",
             "Velmora-Update 1\nversion=2.3.0.2\nsize=01234\nsha256=" + sha + "\n",
             "Velmora-Update 1\nversion=2.3.0.2\nsize=-4\nsha256=" + sha + "\n",
             "Velmora-Update 1\nversion=\nsize=1234\nsha256=" + sha + "\n",
             "Velmora-Update 1\nversion=2 3\nsize=1234\nsha256=" + sha + "\n",
             "Velmora-Update 1\nsize=1234\nversion=2.3.0.2\nsha256=" + sha + "\n",
             good + "extra\n",
         })
        EXPECT_FALSE(parseManifest(bad)) << bad;
}

TEST(UpdateVerify, SignatureManifestVersionSizeAndHashInThisOrder) {
    test::TempDir dir;
    const fs::path file = dir / "paket.deb";
    test::writeBytes(file, bytesOf(kPackage));
    const SigningKey key, other;
    const std::string manifest = manifestFor("2.3.0.2", kPackage);
    std::string changed = kPackage;
    // Flipping one bit keeps the length, so only the hash can tell the two packages apart.
    changed[100] ^= 1;
    // The hash is the right one here and only the size is off by one, so the refusal must name the
    // size.
    const std::string wrongSize = manifestText({"2.3.0.2", kPackage.size() + 1, sha256Of(kPackage)});
    const std::string wrongHash = manifestText({"2.3.0.2", kPackage.size(), sha256Of(changed)});
    // Despite its name this text is signed in the table below. It passes the signature check and
    // is then refused because size and hash are missing.
    const std::string unsignedForm = "Velmora-Update 1\nversion=2.3.0.2\n";
    struct Case {
        std::string manifest, signature, key;
        // Without an expected version the comparison is skipped and any version in a validly
        // signed manifest is accepted.
        std::optional<std::string> version;
        UpdateRefusal reason;
    };
    const std::vector<Case> cases{
        {manifest, key.sign(manifest), key.publicBase64(), "2.3.0.2", UpdateRefusal::None},
        {manifest, key.sign(manifest), key.publicBase64(), std::nullopt, UpdateRefusal::None},
        {manifest, other.sign(manifest), key.publicBase64(), "2.3.0.2", UpdateRefusal::Signature},
        {manifest, key.sign(manifest).substr(0, 63), key.publicBase64(), "2.3.0.2", UpdateRefusal::Signature},
        {manifest + "\n", key.sign(manifest), key.publicBase64(), "2.3.0.2", UpdateRefusal::Signature},
        {manifest, key.sign(manifest), "", "2.3.0.2", UpdateRefusal::Signature},
        {manifest, key.sign(manifest), "AAAA", "2.3.0.2", UpdateRefusal::Signature},
        {manifest, key.sign(manifest), key.publicBase64() + "=", "2.3.0.2", UpdateRefusal::Signature},
        {unsignedForm, key.sign(unsignedForm), key.publicBase64(), "2.3.0.2", UpdateRefusal::Manifest},
        {manifest, key.sign(manifest), key.publicBase64(), "2.3.0.3", UpdateRefusal::Version},
        {wrongSize, key.sign(wrongSize), key.publicBase64(), "2.3.0.2", UpdateRefusal::Size},
        {wrongHash, key.sign(wrongHash), key.publicBase64(), "2.3.0.2", UpdateRefusal::Sha256},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const UpdateVerdict v = verifyUpdateFile(c.manifest, c.signature, file, c.key, c.version);
        EXPECT_EQ(v.reason, c.reason) << "case " << i << ": " << refusalName(v.reason);
        // `verified` must be true exactly when no reason for refusal is given, so callers may test
        // either one.
        EXPECT_EQ(v.verified, c.reason == UpdateRefusal::None) << "case " << i;
    }
    EXPECT_EQ(*fileSha256(file), sha256Of(kPackage));
}

TEST(UpdateAddresses, OnlyHttpsOrThisMachine) {
    // https is accepted for any host and in any letter case; plain http only for the loopback
    // names, with or without port and path.
    for (const char* ok : {"https://www.velmora.de", "HTTPS://x.de/pfad", "http://127.0.0.1:8080",
                           "http://localhost", "http://[::1]:99/a", "http://localhost/"})
        EXPECT_TRUE(secureAddress(ok)) << ok;
    // The host has to match as a whole. A name that merely begins with a loopback address belongs
    // to another machine, and text directly after the closing bracket is no port or path.
    for (const char* bad : {"http://www.velmora.de", "ftp://x", "", "https://", "http://127.0.0.1.evil.de",
                            "http://localhost.evil.de", "file:///etc/passwd", "http://[::1]x"})
        EXPECT_FALSE(secureAddress(bad)) << bad;
}

TEST_F(UpdateFlow, CheckDownloadVerifyAndRefuseATamperedPackage) {
    publishUpdate(server, key, "2.3.0.2", kPackage);
    const UpdateCheck c = checkForUpdate(http, maker(), paths, "2.3.0.1");
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.available, "2.3.0.2");
    EXPECT_TRUE(c.downloadEnabled);
    // The check keeps the version file it fetched in the data folder.
    EXPECT_TRUE(fs::exists(paths.root / "verinfos.vlm"));

    // Takes the version found by the check as the expected one, which ties the manifest to what
    // the user was offered.
    const UpdateDownload d = downloadUpdate(http, maker(), paths, key.publicBase64(), c.available);
    ASSERT_TRUE(d.verified) << refusalName(d.reason) << " " << d.error;
    const UpdateFiles files = updateFiles(paths);
    EXPECT_EQ(d.file, files.package);
    EXPECT_EQ(test::readText(files.package), kPackage);
    EXPECT_EQ(test::readText(files.manifest), manifestFor("2.3.0.2", kPackage));
    EXPECT_TRUE(tempEmpty());
    // The check can be repeated later from the stored files alone, since manifest and signature
    // are kept beside the package.
    EXPECT_TRUE(checkDownloadedUpdate(paths, key.publicBase64(), "2.3.0.2").verified);

    // One byte changed on the server under the old manifest: refused, the good package stays.
    std::string changed = kPackage;
    // Again one bit and no change in length, so the size check passes and the hash has to catch
    // it.
    changed[5000] ^= 0x20;
    server.serve("/downloads/vlmupdate.deb", {200, changed});
    UpdateDownload r = downloadUpdate(http, maker(), paths, key.publicBase64(), "2.3.0.2");
    EXPECT_FALSE(r.verified);
    EXPECT_EQ(r.reason, UpdateRefusal::Sha256);
    EXPECT_TRUE(tempEmpty()) << "the refused file is removed";
    EXPECT_EQ(test::readText(files.package), kPackage);

    // A manifest for the changed package, signed by another key: the package is not even fetched.
    const SigningKey other;
    const std::string forged = manifestFor("2.3.0.2", changed);
    server.serve("/downloads/vlmupdate.manifest", {200, forged});
    server.serve("/downloads/vlmupdate.manifest.sig", {200, other.sign(forged)});
    // The package was fetched legitimately in the earlier steps, so only requests from this point
    // on are looked at.
    const std::size_t before = server.requests().size();
    r = downloadUpdate(http, maker(), paths, key.publicBase64(), "2.3.0.2");
    EXPECT_EQ(r.reason, UpdateRefusal::Signature);
    for (std::size_t i = before; i < server.requests().size(); ++i)
        EXPECT_NE(server.requests()[i].path, "/downloads/vlmupdate.deb");
    EXPECT_EQ(test::readText(files.package), kPackage);

    // A package longer than announced is cut off past the announced size.
    const std::string signedManifest = manifestFor("2.3.0.2", kPackage);
    // The valid manifest and signature are put back, otherwise the next downloads would stop at
    // the signature and never reach the size.
    server.serve("/downloads/vlmupdate.manifest", {200, signedManifest});
    server.serve("/downloads/vlmupdate.manifest.sig", {200, key.sign(signedManifest)});
    HttpServer::Answer endless{200, kPackage};
    // 50 MiB beyond the real package: the limit has to come from the size in the signed manifest,
    // not from the server's answer.
    endless.fillerBytes = 50 * 1024 * 1024;
    endless.withoutLength = true;
    server.serve("/downloads/vlmupdate.deb", endless);
    r = downloadUpdate(http, maker(), paths, key.publicBase64(), "2.3.0.2");
    EXPECT_EQ(r.reason, UpdateRefusal::Size);
    EXPECT_TRUE(tempEmpty());

    // One byte short of the announced size.
    server.serve("/downloads/vlmupdate.deb", {200, kPackage.substr(1)});
    r = downloadUpdate(http, maker(), paths, key.publicBase64(), "2.3.0.2");
    EXPECT_EQ(r.reason, UpdateRefusal::Size);
    EXPECT_TRUE(tempEmpty());

    // The published version must be the manifest's.
    server.serve("/downloads/vlmupdate.deb", {200, kPackage});
    r = downloadUpdate(http, maker(), paths, key.publicBase64(), "2.3.0.3");
    EXPECT_EQ(r.reason, UpdateRefusal::Version);
    // A missing package is a failed download, not a refusal.
    server.serve("/downloads/vlmupdate.deb", {404, "weg"});
    r = downloadUpdate(http, maker(), paths, key.publicBase64(), "2.3.0.2");
    EXPECT_EQ(r.reason, UpdateRefusal::Download);
    EXPECT_EQ(test::readText(files.package), kPackage);

    // Changed on disk afterwards: the check before the installation refuses and removes it.
    test::writeBytes(files.package, bytesOf(changed));
    // This step has to come last, because it deletes the package and manifest that the steps above
    // compare against. Afterwards a new download is needed.
    EXPECT_EQ(checkDownloadedUpdate(paths, key.publicBase64(), "2.3.0.2").reason, UpdateRefusal::Sha256);
    EXPECT_FALSE(fs::exists(files.package));
    EXPECT_FALSE(fs::exists(files.manifest));
}

TEST_F(UpdateFlow, EqualVersionsAndBadVersionFiles) {
    server.serve("/downloads/verinfos.vlm", {200, versionFile({"2.3.0.1"})});
    UpdateCheck c = checkForUpdate(http, maker(), paths, "2.3.0.1");
    ASSERT_TRUE(c.ok);
    // The check itself succeeds; equal versions merely leave nothing to download.
    EXPECT_FALSE(c.downloadEnabled);
    // The extra byte breaks the record form, so the answer is refused although the version in it
    // could be read.
    server.serve("/downloads/verinfos.vlm", {200, versionFile({"2.3.0.1"}) + "x"});
    c = checkForUpdate(http, maker(), paths, "2.3.0.1");
    EXPECT_FALSE(c.ok);
    EXPECT_FALSE(c.downloadEnabled);
    EXPECT_FALSE(fs::exists(paths.root / "verinfos.vlm")) << "the old version file is removed first";
    // Plain http to another machine is never asked.
    c = checkForUpdate(http, MakerServer("http://www.velmora.de"), paths, "2.3.0.1");
    // The address is judged before any connection is made, hence both flags stay false.
    EXPECT_FALSE(c.secure);
    EXPECT_FALSE(c.connected);
}

TEST_F(UpdateFlow, ListReplacedOnlyByWholeRecordsAndBackedUpThen) {
    // 82 and 164 bytes divide into whole records, 83 leaves a rest. Different letters show which
    // list a file holds.
    const std::string oldList(82, 'o'), newList(164, 'n');
    test::writeBytes(paths.leagueList(), bytesOf(oldList));
    for (const std::string& bad : {std::string(83, 'x'), std::string()}) {
        server.serve("/downloads/ligen.dat", {200, bad});
        const ListDownload d = downloadList(http, maker(), paths, DataList::Leagues);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(test::readText(paths.leagueList()), oldList);
        // The backup is made only when a replacement really happens, so a bad answer cannot
        // overwrite an older backup.
        EXPECT_FALSE(fs::exists(paths.einstellungen / "ligen.bak"));
    }
    server.serve("/downloads/ligen.dat", {404, "weg"});
    EXPECT_FALSE(downloadList(http, maker(), paths, DataList::Leagues).ok);
    EXPECT_EQ(test::readText(paths.leagueList()), oldList);

    server.serve("/downloads/ligen.dat", {200, newList});
    const ListDownload d = downloadList(http, maker(), paths, DataList::Leagues);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(test::readText(paths.leagueList()), newList);
    EXPECT_EQ(d.backup, paths.einstellungen / "ligen.bak");
    // The backup holds the list as it was before the replacement, not the new one.
    EXPECT_EQ(test::readText(d.backup), oldList);
    EXPECT_TRUE(tempEmpty());

    // Without an old team-name list there is no backup; the list keeps its spelling.
    server.serve("/downloads/meineseine.dat", {200, newList});
    const ListDownload t = downloadList(http, maker(), paths, DataList::TeamNames);
    ASSERT_TRUE(t.ok) << t.error;
    // The server uses small letters in its path, but the local file keeps its capitals, which
    // matters on case-sensitive file systems.
    EXPECT_EQ(t.file.filename(), "MeineSeine.dat");
    EXPECT_TRUE(t.backup.empty());
}
