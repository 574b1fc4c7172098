#pragma once

#include <QString>

namespace norvan::settings {

// What stops a file at path from being opened or written, when the file system tells: "the disk
// that holds it is full", or "its folder "<folder>" cannot be written" (the program writes its
// working files beside it). Empty when neither holds.
QString storageProblem(const QString& path);

}  // namespace norvan::settings
