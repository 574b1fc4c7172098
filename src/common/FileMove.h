#pragma once

#include <QString>

namespace norvan::common {

// Gives the file at from the name to unless something of that name exists: returns false,
// touching neither, when it does. Throws Error("Cannot create file \"<to>\". <reason>") on any
// other failure.
bool moveWithoutReplacing(const QString& from, const QString& to);

// Makes the names given in the folder so far durable: a moved file survives a power cut only once
// its folder is on disk too. Returns false, errno telling why, when it cannot.
bool syncFolder(const QString& folder);

}  // namespace norvan::common
