#pragma once

#include "settings/KeptProductLines.h"

#include <QStringList>
#include <limits>

namespace norvan::testing {

// Every kept line, oldest first.
inline QList<settings::KeptProductLine> allKeptLines(const settings::KeptProductLines& kept) {
    return kept.linesAfter(0, std::numeric_limits<qsizetype>::max());
}

// The texts of every kept line, oldest first.
inline QStringList keptTexts(const settings::KeptProductLines& kept) {
    QStringList texts;
    for (const settings::KeptProductLine& line : allKeptLines(kept)) texts.append(line.line);
    return texts;
}

}  // namespace norvan::testing
