#pragma once

#include "Sending.h"

#include <QString>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace norvan::bench {

// What the product benchmarks take alike: [lines] [rounds], --delay-ms N (each answer of the
// shop waits so long), --sending line|batch|both, --folder-in DIR (where the program folder goes).
struct RunArguments {
    int lines = 0;
    int rounds = 5;
    std::chrono::milliseconds delay{};
    std::vector<Sending> sendings{Sending::Batched, Sending::LineByLine};
    QString folderIn{};  // "" for the default: see folderPlace
};

// An option of a bench's own, with the argument after it (null after the last): how many of the
// two it took, 0 for an option it does not know.
using OwnOption = std::function<int(const std::string& option, const char* next)>;

// False for an argument neither the common ones nor own know, or more than two counts.
bool readRunArguments(int argc, char** argv, RunArguments& arguments, const OwnOption& own);

}  // namespace norvan::bench
