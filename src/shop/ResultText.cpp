/*
 * Builds the result and log texts that every shop call shares. A result is a failure exactly when
 * it starts with "Error: ", and the log helpers wrap a result, a shop message or a redirect
 * address in "---" lines, writing through RunLog only when there is something to write.
 */
#include "ResultText.h"

#include "common/RunLog.h"

namespace norvan::shop {

bool isFailureResult(const QString& result) {
    // The match is case-sensitive and needs the colon and space, so "error: x" or "Error:x" reads
    // as a success.
    return result.startsWith(u"Error: ");
}

QString notJsonResult() {
    return QStringLiteral("Error: The shop's answer is not JSON.");
}

QString responseErrorLine(const QString& result) {
    return QStringLiteral("---Response error: ") + result + QStringLiteral(" (unsuccessful).");
}

void logResponseError(common::RunLog& log, const QString& result) {
    log.appendLog(responseErrorLine(result));
}

QString shopSaysLine(const QString& message) {
    return QStringLiteral("---The shop says: ") + message;
}

void logShopSays(common::RunLog& log, const QString& message) {
    if (!message.isEmpty()) log.appendLog(shopSaysLine(message));
}

QString movedToLine(const QString& address) {
    return QStringLiteral("---The shop moved to: ") + address;
}

void logMovedTo(common::RunLog& log, const QString& address) {
    if (!address.isEmpty()) log.appendLog(movedToLine(address));
}

}  // namespace norvan::shop
