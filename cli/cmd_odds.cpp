#include <ostream>

#include "cli/commands.h"
#include "engine/matchday/odds.h"

namespace velmora::cli {

int runOdds(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 3) {
        printErrorLine(err, "Aufruf: velmora-cli odds Q1 Q2 Q3");
        return 2;
    }
    const OddsRowConversion c = convertOddsRow({args[0], args[1], args[2]});
    if (c.status != OddsRowStatus::Converted) {
        printErrorLine(err, "Die Quoten \"" + args[0] + "\", \"" + args[1] + "\", \"" + args[2] +
                                "\" sind keine Zahlen größer als 0.");
        return 2;
    }
    out << c.percent[0] << " " << c.percent[1] << " " << c.percent[2] << "\n";
    return 0;
}

}  // namespace velmora::cli
