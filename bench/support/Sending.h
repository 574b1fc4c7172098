#pragma once

namespace norvan::bench {

// How the run sends its lines: line by line (a lookup and an update per line), or in batches
// (the window's chbBatch: a lookup of up to 100 SKUs and one products/batch call per 100 lines).
enum class Sending { LineByLine, Batched };

inline const char* nameOf(Sending sending) {
    return sending == Sending::Batched ? "batched" : "line by line";
}

}  // namespace norvan::bench
