// slip, paste and merge: printing into slips, the read-out of pasted rows, merging two tips.

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "engine/format/row_files.h"
#include "engine/format/slip_format.h"
#include "engine/format/tip_file.h"
#include "engine/output/row_lists.h"
#include "engine/output/slip_print.h"

namespace velmora::cli {

namespace {

using nlohmann::json;

constexpr const char* kSlipUsage =
    "Aufruf: velmora-cli slip show F.ttadr | slip fill AUS.ttadr --fields 8|10|12 [--two-rows] --b B --c C "
    "--a FELD,SPIEL,X,Y ... | slip marks F.ttadr TIPP.tt13 [--start S] [--end E] [--number N] "
    "[--no-number] [--extras 0101] [--offset X,Y]";
constexpr const char* kPasteUsage =
    "Aufruf: velmora-cli paste read DATEI [--auto] [--summary] | paste lines DATEI";
constexpr const char* kMergeUsage = "Aufruf: velmora-cli merge LINKS RECHTS [--shared] [--summary]";

// Hands back the exit code 2 so that a caller can report and leave with one return statement.
int fail(std::ostream& err, const std::string& message) {
    printErrorLine(err, message);
    return 2;
}

// The whole text has to be one int. from_chars skips no blanks and takes no plus sign, "12x" stops
// before the end, and a value too large for int sets ec; these give std::nullopt. "-5" is
// accepted, so callers check the range themselves.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// "a,b,…" into numbers; an empty part is std::nullopt.
std::optional<std::vector<std::optional<int>>> numberList(std::string_view text, std::size_t count) {
    std::vector<std::optional<int>> values;
    std::size_t from = 0;
    // "1,2,,30" splits into 1, 2, nothing and 30. The part after the last comma counts too, so
    // "5," has two parts, and an empty text has one empty part.
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::string_view part =
            text.substr(from, comma == std::string_view::npos ? text.npos : comma - from);
        if (part.empty()) {
            values.push_back(std::nullopt);
        } else {
            const auto v = number(part);
            // An empty outer optional means the text is bad, an empty element means the part was
            // left out. Callers must test the list before its elements.
            if (!v) return std::nullopt;
            values.push_back(*v);
        }
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

json point(const SlipPoint& p) {
    return json::array({p.x, p.y});
}

// Plain json sorts its keys by name, so the order written here isn't the order in the output,
// unlike the ordered_json of the matchday command.
json slipJson(const SlipFormat& f) {
    json boxes = json::array();
    for (const auto& field : f.boxes) {
        json games = json::array();
        for (const auto& game : field)
            games.push_back(json::array({point(game[0]), point(game[1]), point(game[2])}));
        boxes.push_back(std::move(games));
    }
    json extras = json::array();
    for (const auto& extra : f.extras) extras.push_back(json::array({point(extra[0]), point(extra[1])}));
    return json{{"fields", f.fields()},
                {"arrangement", f.arrangement},
                {"b", f.b},
                {"c", f.c},
                {"correction", json::array({f.correctionH, f.correctionV})},
                {"number", point(f.number)},
                {"boxes", std::move(boxes)},
                {"extras", std::move(extras)}};
}

int slipShow(const std::string& file, std::ostream& out, std::ostream& err) {
    SlipFormat format;
    if (const IoResult r = readSlipFormatFile(file, format); !r) return fail(err, r.error);
    out << slipJson(format).dump() << "\n";
    return 0;
}

// Gathers the options in whatever order they come, lets autoFill complete the A values, and has
// extractBoxes turn the completed values into boxes. The format file is written after both steps
// have succeeded, so an error on the way leaves no half-made slip behind.
int slipFill(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    // Optional, so that an option left out differs from one given as 0.
    std::optional<int> fields, b, c;
    bool twoRows = false;
    AValues values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option at the end without its value fails its own branch, isn't taken as a file name
        // because of the "--", and so ends in the usage line.
        const bool hasValue = i + 1 < args.size();
        if (a == "--fields" && hasValue) {
            fields = number(args[++i]);
            if (!fields || (*fields != 8 && *fields != 10 && *fields != 12))
                return fail(err, "Die Zahl der Tippfelder je Schein ist 8, 10 oder 12.");
        } else if (a == "--two-rows") {
            twoRows = true;
        } else if (a == "--b" && hasValue) {
            b = number(args[++i]);
            if (!b || *b < 0) return fail(err, "B ist eine Zahl in 0,1 mm.");
        } else if (a == "--c" && hasValue) {
            c = number(args[++i]);
            if (!c || *c < 0) return fail(err, "C ist eine Zahl in 0,1 mm.");
        } else if (a == "--a" && hasValue) {
            const auto list = numberList(args[++i], 4);
            // The order of the tests matters: the list must exist before its elements are read,
            // and field and game must be present before their ranges are compared. X and Y aren't
            // tested, since they may be empty.
            if (!list || !(*list)[0] || !(*list)[1] || *(*list)[0] < 1 || *(*list)[0] > kSlipFields ||
                *(*list)[1] < 1 || *(*list)[1] > kGames)
                return fail(err,
                            "Ein A-Wert ist FELD,SPIEL,X,Y mit Feld 1 bis 12 und Spiel 1 bis 13 (X oder Y "
                            "darf leer sein): \"" +
                                args[i] + "\".");
            // Field and game count from 1, the array from 0: "3,5,,120" sets values[2][4] to no x
            // and y 120. A second --a for the same box replaces both coordinates, so "1,1,10,"
            // followed by "1,1,,20" leaves just y 20.
            AValue& v =
                values[static_cast<std::size_t>(*(*list)[0] - 1)][static_cast<std::size_t>(*(*list)[1] - 1)];
            v.x = (*list)[2];
            v.y = (*list)[3];
        } else if (!file && !a.starts_with("--")) {
            file = a;
        } else {
            return fail(err, kSlipUsage);
        }
    }
    if (!file || !fields) return fail(err, kSlipUsage);
    // A missing C has its own message. B isn't tested here but goes to extractBoxes as an
    // optional, so the *b further down depends on that call returning an error when B is missing.
    if (!c) return fail(err, slip_message::kNoC);
    // Half the number of fields: 8, 10 and 12 give 4, 5 and 6. The same n must go to autoFill,
    // extractBoxes and halfFields, or the boxes and the stored format would disagree.
    const int n = *fields / 2;
    const AutoFillResult filled = autoFill(values, n, twoRows, *c);
    if (!filled.error.empty()) return fail(err, filled.error);
    // Works on filled.values, not on the values typed in, so that it sees what autoFill added.
    const ExtractionResult extracted = extractBoxes(filled.values, n, b);
    if (!extracted.error.empty()) return fail(err, extracted.error);
    SlipFormat format;
    format.halfFields = n;
    format.arrangement = twoRows ? 1 : 0;
    format.b = *b;
    format.c = *c;
    format.boxes = extracted.boxes;
    // There is no option for the extra games, so their points are set to the default SlipPoint.
    // The number position and the corrections stay as a new SlipFormat has them.
    for (auto& extra : format.extras) extra.fill(SlipPoint{});
    // Written before the JSON is printed, so output on out means that the write reported success.
    if (const IoResult r = writeSlipFormatFile(*file, format); !r) return fail(err, r.error);
    out << slipJson(format).dump() << "\n";
    return 0;
}

// Builds one PrintRequest from three sources: the options, the slip format in the first file and
// the tip records in the second. planPrint then works out the marks, which are printed as JSON for
// each slip.
int slipMarks(const Args& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    PrintRequest request;
    // Kept apart from the request so that its own offsets stay untouched when --offset isn't
    // given.
    std::optional<SlipPoint> offset;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // The three options share one check. a refers to the argument itself, so it still names
        // the option after ++i, and the conditional below selects the request field that receives
        // the value.
        if ((a == "--start" || a == "--end" || a == "--number") && hasValue) {
            const auto v = number(args[++i]);
            if (!v || *v < 0) return fail(err, a + " verlangt eine Zahl ab 0.");
            (a == "--start" ? request.start : a == "--end" ? request.end : request.startNumber) = *v;
        } else if (a == "--no-number") {
            request.printNumber = false;
        } else if (a == "--extras" && hasValue) {
            const std::string& ticks = args[++i];
            // The length is checked first, so the loop below can index the text without leaving
            // it. "0101" sets the second and fourth extra game to yes.
            if (ticks.size() != kExtraGames || ticks.find_first_not_of("01") != std::string::npos)
                return fail(err,
                            "--extras sind vier Zeichen 0 oder 1, eines je Zusatzspiel: \"" + ticks + "\".");
            for (int e = 0; e < kExtraGames; ++e)
                request.extrasYes[static_cast<std::size_t>(e)] = ticks[static_cast<std::size_t>(e)] == '1';
        } else if (a == "--offset" && hasValue) {
            const auto list = numberList(args[++i], 2);
            // Both parts are required here, unlike X and Y of --a. Negative numbers pass, so
            // "-5,10" is a valid offset.
            if (!list || !(*list)[0] || !(*list)[1]) return fail(err, "--offset ist X,Y in 0,1 mm.");
            offset = SlipPoint{*(*list)[0], *(*list)[1]};
        } else if (!a.starts_with("--")) {
            files.push_back(a);
        } else {
            return fail(err, kSlipUsage);
        }
    }
    // The order of the names decides their role: the slip format first, the tip file second.
    if (files.size() != 2) return fail(err, kSlipUsage);
    SlipFormat format;
    if (const IoResult r = readSlipFormatFile(files[0], format); !r) return fail(err, r.error);
    std::vector<TScheinOffen> records;
    const IoResult read = readTipFile(files[1], records);
    // A failed read can still have delivered records. The command gives up when there are none;
    // otherwise it reports the error, goes on, and can still return 0.
    if (!read && records.empty()) return fail(err, read.error);
    if (!read) printErrorLine(err, read.error);  // the complete records are printed
    // The format fills other members than the options did, so nothing from the command line is
    // overwritten. The offset follows separately because it is optional.
    request.boxes = format.boxes;
    request.fields = format.fields();
    request.number = format.number;
    request.extras = format.extras;
    request.correctionH = format.correctionH;
    request.correctionV = format.correctionV;
    if (offset) {
        request.offsetX = offset->x;
        request.offsetY = offset->y;
    }
    // Rows keep the order of the records in the tip file.
    for (const TScheinOffen& record : records) request.rows.push_back(printRowOfRecord(record));
    const PrintPlan plan = planPrint(request);
    // Checked before the JSON is built, so a failed plan prints no slips.
    if (!plan.error.empty()) return fail(err, plan.error);
    json slips = json::array();
    for (const PrintSlip& slip : plan.slips) {
        json marks = json::array();
        for (const PrintMark& m : slip.marks) marks.push_back(json{{"x", m.x}, {"y", m.y}, {"text", m.text}});
        slips.push_back(json{{"number", slip.number}, {"marks", std::move(marks)}});
    }
    out << json{{"fields", format.fields()}, {"slips", std::move(slips)}}.dump() << "\n";
    return 0;
}

// A row without a text form becomes an empty string rather than being dropped, so positions in the
// list still match the rows.
json rowTexts(const TPufM& rows) {
    json list = json::array();
    for (const TErg row : rows) list.push_back(ergToText(row).value_or(""));
    return list;
}

// Turns indices from 0 into row numbers from 1: 0 and 4 become 1 and 5.
json fromOne(const std::vector<std::size_t>& indices) {
    json list = json::array();
    for (const std::size_t i : indices) list.push_back(i + 1);
    return list;
}

// Reads rows from a text file, looks for duplicates and, with --auto, takes them out. --summary
// prints counts in place of the lists; the input file isn't written to.
int pasteRead(const Args& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    bool autoDelete = false, summary = false;
    for (const std::string& a : args) {
        if (a == "--auto")
            autoDelete = true;
        else if (a == "--summary")
            summary = true;
        else if (!file && !a.starts_with("--"))
            file = a;
        else
            return fail(err, kPasteUsage);
    }
    if (!file) return fail(err, kPasteUsage);
    std::string text;
    if (const IoResult r = readTextFile(*file, text); !r) return fail(err, r.error);
    // As in the text field, where every tab turns into "," at once.
    std::replace(text.begin(), text.end(), '\t', ',');
    RowTextRead read = readPastedRows(text);
    // Found before rows are taken out, so the reported positions belong to the list as read, even
    // with --auto. With 10 rows and 2 duplicates, --auto reports 8 rows and still 2 duplicates.
    const std::vector<std::size_t> duplicates = duplicateRows(read.rows);
    const std::string message = duplicateRowsMessage(duplicates.size(), autoDelete);
    if (autoDelete) read.rows = withoutRows(read.rows, duplicates);
    if (summary) {
        out << json{{"rows", read.rows.size()},
                    {"skipped", read.skippedLines.size()},
                    {"duplicates", duplicates.size()},
                    {"message", message}}
                   .dump()
            << "\n";
        return 0;
    }
    json skipped = json::array();
    // Passed on as readPastedRows gives them, whereas the duplicates go through fromOne to count
    // from 1.
    for (const std::size_t line : read.skippedLines) skipped.push_back(line);
    out << json{{"rows", rowTexts(read.rows)},
                {"skipped", std::move(skipped)},
                {"duplicates", fromOne(duplicates)},
                {"message", message}}
               .dump()
        << "\n";
    return 0;
}

// Compares lines of the decoded text and not tip rows as pasteRead does. The result names the
// removed lines; the file itself stays as it is.
int pasteLines(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string bytes;
    if (const IoResult r = readTextFile(file, bytes); !r) return fail(err, r.error);
    const DecodedText text(bytes);
    const LineDuplicates d = duplicateLines(text.text());
    json removed = json::array();
    for (const std::size_t line : d.removedLines) removed.push_back(line);
    out << json{{"removed", std::move(removed)}, {"message", lineDuplicatesMessage(d.removedLines.size())}}
               .dump()
        << "\n";
    return 0;
}

// A list loaded as the merging window loads it: a tip file record by record, any other file as
// text with its separators turned into blanks.
bool loadMergeList(const std::string& file, std::string& text, std::ostream& err) {
    if (isTipFileName(file)) {
        std::vector<TScheinOffen> records;
        const IoResult r = readTipFile(file, records);
        // As in slipMarks, a partly read tip file is used and its error reported; false is
        // returned when no record was read. The error is on err by then, so the caller adds no
        // message.
        if (!r && records.empty()) {
            printErrorLine(err, r.error);
            return false;
        }
        if (!r) printErrorLine(err, r.error);
        text = mergeListTextOfTipRecords(records);
        return true;
    }
    std::string bytes;
    if (const IoResult r = readTextFile(file, bytes); !r) {
        printErrorLine(err, r.error);
        return false;
    }
    text = mergeListTextOfFile(bytes);
    return true;
}

// Loads both lists as text, reads the rows from them and prints either the shared rows or the
// union. Errors in the left list are reported before those in the right one.
int merge(const Args& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool shared = false, summary = false;
    for (const std::string& a : args) {
        if (a == "--shared")
            shared = true;
        else if (a == "--summary")
            summary = true;
        else if (!a.starts_with("--"))
            files.push_back(a);
        else
            return fail(err, kMergeUsage);
    }
    if (files.size() != 2) return fail(err, kMergeUsage);
    std::string leftText, rightText;
    // A left list that can't be loaded stops the command before the right one is opened.
    // loadMergeList has printed the reason, so a bare 2 is enough.
    if (!loadMergeList(files[0], leftText, err) || !loadMergeList(files[1], rightText, err)) return 2;
    const MergeList left = readMergeList(leftText), right = readMergeList(rightText);
    if (!left.error.empty()) return fail(err, "Linke Liste \"" + displayName(files[0]) + "\": " + left.error);
    if (!right.error.empty())
        return fail(err, "Rechte Liste \"" + displayName(files[1]) + "\": " + right.error);
    // Both lists need at least one row, with --shared as well. The case of two empty lists is
    // tested first, otherwise the message would name just the left one.
    if (left.rows.empty() || right.rows.empty())
        return fail(err, left.rows.empty() && right.rows.empty()
                             ? "Im linken und im rechten Textfeld fehlen Tippreihen."
                         : left.rows.empty() ? "Im linken Textfeld fehlen Tippreihen."
                                             : "Im rechten Textfeld fehlen Tippreihen.");
    TPufM rows;
    if (shared) {
        // The indices point into the right list, so the rows must be taken from there.
        for (const std::size_t i : sharedRows(left.rows, right.rows)) rows.push_back(right.rows[i]);
        out << (summary ? json{{"rows", rows.size()}} : json{{"rows", rowTexts(rows)}}).dump() << "\n";
        return 0;
    }
    const RowMerge m = mergeRows(left.rows, right.rows);
    // The left list is kept whole and in its order, and the rows that mergeRows marks as added
    // follow from the right. With 3 rows on the left and 2 added, the result has 5.
    rows = left.rows;
    for (const std::size_t i : m.added) rows.push_back(right.rows[i]);
    out << (summary ? json{{"rows", rows.size()}, {"duplicates", m.duplicates}}
                    : json{{"rows", rowTexts(rows)}, {"duplicates", m.duplicates}})
               .dump()
        << "\n";
    return 0;
}

}  // namespace

// The subcommand is cut off before slipFill and slipMarks run, so their loops start at 0. "show"
// takes a file and nothing else; a further argument leads to the usage line.
int runSlip(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "show") return slipShow(args[1], out, err);
    if (!args.empty() && args[0] == "fill") return slipFill(Args(args.begin() + 1, args.end()), out, err);
    if (!args.empty() && args[0] == "marks") return slipMarks(Args(args.begin() + 1, args.end()), out, err);
    return fail(err, kSlipUsage);
}

// "read" has options and gets the remaining arguments, while "lines" takes exactly one file. The
// size is tested before args[0], so an empty list ends in the usage line.
int runPaste(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "read") return pasteRead(Args(args.begin() + 1, args.end()), out, err);
    if (args.size() == 2 && args[0] == "lines") return pasteLines(args[1], out, err);
    return fail(err, kPasteUsage);
}

// There is no subcommand to cut off, so the arguments go on unchanged.
int runMerge(const Args& args, std::ostream& out, std::ostream& err) {
    return merge(args, out, err);
}

}  // namespace velmora::cli
