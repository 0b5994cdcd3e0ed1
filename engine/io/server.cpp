/*
 * Joins the configured base address with fixed and dated paths.
 */
#include "engine/io/server.h"

namespace velmora {

// Paths begin with a slash, so trailing ones are dropped here: "host//" and "/downloads/ligen.dat"
// give "host/downloads/ligen.dat".
MakerServer::MakerServer(std::string baseAddress) : base_(std::move(baseAddress)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

MakerServer MakerServer::fromSettings(const Settings& settings) {
    return MakerServer(settings.read(kServerAddress));
}

std::string MakerServer::matchdayPath(TDate matchday) {
    return "/downloads/spieltage/" + formatDateCompact(matchday) + ".sptag";
}

std::string MakerServer::resultsPath(TDate matchday) {
    return "/downloads/spieltage/ergebnisse/" + formatDate(matchday) + ".erg";
}

std::string MakerServer::url(const std::string& path) const {
    return base_ + path;
}

}  // namespace velmora
