#pragma once
// The lists and the sample season shipped inside the program.

#include "engine/io/data_folder.h"

namespace velmora::gui {

// Gives a new data folder the shipped league and team-name lists; a list already there stays.
IoResult installShippedLists(const DataPaths& paths);

// Copies the sample season (matchdays, results, tips, filters, lists) into the data folder; a
// file of the same name already there is kept as it is.
struct [[nodiscard]] SampleCopy {
    IoResult result;
    int copied = 0;
    int kept = 0;
};
SampleCopy copySampleSeason(const DataPaths& paths);

}  // namespace velmora::gui
