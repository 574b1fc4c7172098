/*
 * Turns a bench's command line into RunArguments. The common options are matched first; a word not
 * starting with '-' is taken as a count; anything else goes to the bench's own handler, and
 * whatever that refuses ends the parse with false.
 */
#include "RunArguments.h"

#include <algorithm>
#include <cstdlib>

namespace norvan::bench {

bool readRunArguments(int argc, char** argv, RunArguments& arguments, const OwnOption& own) {
    std::vector<std::string> counts;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (argument == "--delay-ms" && next) {
            // atoi gives 0 for text that is not a number, and negatives are raised to 0, so
            // "--delay-ms -20" means no delay.
            arguments.delay = std::chrono::milliseconds(std::max(0, std::atoi(next)));
            ++i;
        } else if (argument == "--folder-in" && next) {
            arguments.folderIn = QString::fromLocal8Bit(next);
            ++i;
        } else if (argument == "--sending" && next) {
            const std::string sending = next;
            ++i;
            // "both" leaves sendings as they are, which by default holds both kinds.
            if (sending == "line")
                arguments.sendings = {Sending::LineByLine};
            else if (sending == "batch")
                arguments.sendings = {Sending::Batched};
            else if (sending != "both")
                return false;
        } else if (!argument.empty() && argument[0] != '-') {
            counts.push_back(argument);
        } else if (const int taken = own(argument, next); taken > 0) {
            i += taken - 1;
        } else {
            return false;
        }
    }
    if (counts.size() > 2) return false;
    // The first count is the number of lines and the second the number of rounds; each is at least
    // 1, so "0" or "x" gives 1.
    if (!counts.empty()) arguments.lines = std::max(1, std::atoi(counts[0].c_str()));
    if (counts.size() == 2) arguments.rounds = std::max(1, std::atoi(counts[1].c_str()));
    return true;
}

}  // namespace norvan::bench
