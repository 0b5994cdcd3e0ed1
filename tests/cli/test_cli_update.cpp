/*
 * Exercises the update commands against a local HTTP server and a signing key made for the test.
 * The fixture writes the server address and the public key into the settings file, where the
 * commands find them. Offline tests read a version file and verify a manifest, signature and
 * package from disk; the online test publishes an update and then swaps server answers one at a
 * time. Its steps build on each other, because the downloaded package and the settings carry over
 * from one call to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/format/setting_keys.h"
#include "engine/format/settings.h"
#include "engine/io/data_folder.h"
#include "tests/engine/model/fixture.h"
#include "tests/support/cli_run.h"
#include "tests/support/scoped_data_folder.h"
#include "tests/support/update_signing.h"

using namespace velmora;
using namespace velmora::test_support;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The size of 4096 is compared again in the verify test.
const std::string kPackage(4096, 'p');

struct UpdateCli : ::testing::Test {
    TempDir dir;
    ScopedDataFolder data{dir / "daten"};
    DataPaths paths;
    HttpServer server;
    SigningKey key;
    void SetUp() override {
        ASSERT_TRUE(prepareDataFolder(dir / "daten", paths));
        const Settings s(paths.settingsFile());
        // Must happen before any command runs, since the settings supply both the place to ask and
        // the key to check against.
        ASSERT_TRUE(s.write(kServerAddress, server.base()));
        ASSERT_TRUE(s.write(kUpdateKey, key.publicBase64()));
    }
};

}  // namespace

TEST_F(UpdateCli, VersionFileAndItsFaults) {
    test::writeBytes(dir / "v.vlm", [] {
        const std::string v = versionFile({"2.2.0.0", "2.3.0.1"});
        return std::vector<std::uint8_t>(v.begin(), v.end());
    }());
    CliRun r = runCli({"update", "version", (dir / "v.vlm").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The published version equals the installed one, so there is nothing to download.
    EXPECT_EQ(Json::parse(r.out), Json::parse(R"({"records": 2, "version": "2.3.0.1", "installed": "2.3.0.1",
                                                  "download": false})"));
    test::writeBytes(dir / "kurz.vlm", std::vector<std::uint8_t>(25, 3));
    r = runCli({"update", "version", (dir / "kurz.vlm").string()});
    EXPECT_EQ(r.code, 2);
    // rfind with position 0 looks at the start alone, so the text must begin with this sentence
    // while the reason after it stays open.
    EXPECT_EQ(r.err.rfind("Die Prüfung hat leider nicht geklappt. Grund: ", 0), 0u) << r.err;
}

TEST_F(UpdateCli, VerifyNamesTheReasonAndRefusesWithExitTwo) {
    const std::string manifest = manifestFor("2.3.0.2", kPackage);
    test::writeBytes(dir / "m", {manifest.begin(), manifest.end()});
    const std::string sig = key.sign(manifest);
    test::writeBytes(dir / "s", {sig.begin(), sig.end()});
    test::writeBytes(dir / "p.deb", {kPackage.begin(), kPackage.end()});
    // The order is manifest, signature, package.
    const std::vector<std::string> args{"update", "verify", (dir / "m").string(), (dir / "s").string(),
                                        (dir / "p.deb").string()};
    CliRun r = runCli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    Json j = Json::parse(r.out);
    EXPECT_EQ(j["verified"], true);
    EXPECT_TRUE(j["reason"].is_null());
    EXPECT_EQ(j["version"], "2.3.0.2");
    EXPECT_EQ(j["size"], 4096);
    EXPECT_EQ(j["sha256"], sha256Of(kPackage));

    // Works on a copy of args, so the options of one case do not leak into the next.
    auto with = [&args](std::vector<std::string> more) {
        std::vector<std::string> a = args;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // A well-formed key that did not sign the manifest and a text that is no key both end in the
    // reason "signature". The version case fails because the manifest names 2.3.0.2.
    const SigningKey other;
    for (const auto& [extra, reason] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--version", "2.3.0.3"}, "version"},
             {{"--key", other.publicBase64()}, "signature"},
             {{"--key", "kein-schluessel"}, "signature"},
         }) {
        r = runCli(with(extra));
        EXPECT_EQ(r.code, 2) << reason;
        // A refusal still prints JSON. The precise reason stands there, while the error line is
        // the same for all three cases.
        EXPECT_EQ(Json::parse(r.out)["reason"], reason);
        EXPECT_EQ(
            r.err,
            "Das heruntergeladene Update ließ sich nicht als echt bestätigen und wurde verworfen. Es wurde "
            "nichts installiert und nichts gelöscht.\n");
    }
}

TEST_F(UpdateCli, CheckDownloadAndLists) {
    publishUpdate(server, key, "2.3.0.2", kPackage);
    CliRun r = runCli({"update", "check"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out),
              Json::parse(R"({"installed": "2.3.0.1", "available": "2.3.0.2", "download": true})"));

    r = runCli({"update", "download"});
    ASSERT_EQ(r.code, 0) << r.err;
    Json j = Json::parse(r.out);
    EXPECT_EQ(j["verified"], true);
    EXPECT_EQ(j["file"], (paths.root / "Update.deb").string());
    EXPECT_EQ(test::readText(paths.root / "Update.deb"), kPackage);

    std::string changed = kPackage;
    // One byte changes and the length stays the same, so the size still fits and the hash gives
    // the change away.
    changed[0] = 'q';
    server.serve("/downloads/vlmupdate.deb", {200, changed});
    r = runCli({"update", "download"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(Json::parse(r.out)["reason"], "sha256");
    EXPECT_EQ(Json::parse(r.out)["verified"], false);
    // The package from the earlier successful download is still in place; a refused one does not
    // overwrite it.
    EXPECT_EQ(test::readText(paths.root / "Update.deb"), kPackage);

    server.serve("/downloads/vlmupdate.deb", {404, "weg"});
    r = runCli({"update", "download"});
    EXPECT_EQ(r.code, 2);
    // Null means that there was no package to check, as opposed to false for one that failed the
    // check.
    EXPECT_TRUE(Json::parse(r.out)["verified"].is_null());
    EXPECT_EQ(Json::parse(r.out)["reason"], "download");

    // The installed version published: nothing is fetched.
    server.serve("/downloads/verinfos.vlm", {200, versionFile({"2.3.0.1"})});
    // Marks where the new requests begin, because the earlier downloads did ask for the package.
    const std::size_t before = server.requests().size();
    r = runCli({"update", "download"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out)["download"], false);
    EXPECT_TRUE(Json::parse(r.out)["verified"].is_null());
    for (std::size_t i = before; i < server.requests().size(); ++i)
        EXPECT_EQ(server.requests()[i].path.find("vlmupdate"), std::string::npos);

    server.serve("/downloads/meineseine.dat", {200, std::string(82, 'm')});
    r = runCli({"update", "list", "meineseine"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out)["file"], paths.teamNameList().string());
    // There was no earlier list to save. The second run finds the one just stored and moves it to
    // the .bak name.
    EXPECT_TRUE(Json::parse(r.out)["backup"].is_null());
    r = runCli({"update", "list", "meineseine"});
    EXPECT_EQ(Json::parse(r.out)["backup"], (paths.einstellungen / "meineseine.bak").string());
    r = runCli({"update", "list", "ligen"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal.", 0), 0u);

    // Replaces the address written in SetUp, so the steps that need the test server must come
    // before this one.
    ASSERT_TRUE(Settings(paths.settingsFile()).write(kServerAddress, "http://www.velmora.de"));
    r = runCli({"update", "check"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "Updates und Listen werden nur über eine gesicherte Verbindung (https://) geladen.\n");
}
