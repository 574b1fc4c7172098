#pragma once

#include <QString>
#include <cstddef>

namespace norvan::shop {

// The rules every reader of the shop's answers holds a text to, whichever library reads it (the
// token reader on nlohmann's parser for listings and orders, AnswerDocument on simdjson for the
// rest): JSON as RFC 8259 has it, strictly, in UTF-8, after an optional byte-order mark, nested
// at most kMaxJsonDepth containers deep. A deeper text is refused with jsonTooDeepMessage() where
// the reader gets there, before its work and memory grow with the depth; the shop's answers nest a
// few levels (the meta data of an order's line items are the deepest). Any other text is not
// JSON: a read whose 2xx answer is not fails with notJsonResult() (ResultText.h).
inline constexpr std::size_t kMaxJsonDepth = 512;

inline QString jsonTooDeepMessage() {
    return QStringLiteral("The JSON text is nested deeper than %1 levels.").arg(kMaxJsonDepth);
}

}  // namespace norvan::shop
