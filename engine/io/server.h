#pragma once
// The maker's web server: its base address is a setting; only the paths below it are fixed.

#include <string>

#include "engine/format/settings.h"
#include "engine/model/dates.h"

namespace velmora {

class MakerServer {
  public:
    explicit MakerServer(std::string baseAddress);
    static MakerServer fromSettings(const Settings& settings);

    const std::string& baseAddress() const { return base_; }

    // Paths on the server.
    static std::string matchdayPath(TDate matchday);  // /downloads/spieltage/ddmmyyyy.sptag
    static std::string resultsPath(TDate matchday);   // /downloads/spieltage/ergebnisse/dd.mm.yyyy.erg
    static std::string leagueListPath() { return "/downloads/ligen.dat"; }
    static std::string teamNameListPath() { return "/downloads/meineseine.dat"; }
    static std::string versionFilePath() { return "/downloads/verinfos.vlm"; }
    // The update package and the signed manifest that vouches for it.
    static std::string installerPath() { return "/downloads/vlmupdate.deb"; }
    static std::string manifestPath() { return "/downloads/vlmupdate.manifest"; }
    static std::string signaturePath() { return "/downloads/vlmupdate.manifest.sig"; }
    static std::string newsPath() { return "/news/aktuell.php"; }

    // Base address joined with a path.
    std::string url(const std::string& path) const;

  private:
    std::string base_;
};

}  // namespace velmora
