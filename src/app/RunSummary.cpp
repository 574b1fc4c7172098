/*
 * Turns the counts of a finished run into text. runSummary gives the line that closes the run's
 * entry in the daily log, with every count written out. runOutcome gives the shorter status-bar
 * text and says whether it should draw the operator's attention.
 */
#include "RunSummary.h"

#include <QStringList>

namespace norvan::app {

namespace {

// Appends "<count> <words>" when the count is not zero.
template <typename Count>
void addCount(QStringList& parts, Count count, const char* words) {
    // Example: a count of 2 with "retried" appends "2 retried"; a count of 0 appends nothing.
    if (count != 0) parts.append(QStringLiteral("%1 %2").arg(count).arg(QLatin1String(words)));
}

}  // namespace

QString runSummary(const shop::CheckOutcome& outcome) {
    switch (outcome.answer) {
        case shop::CheckOutcome::Answer::Listed:
            // The figure is how many ids the shop listed.
            return QStringLiteral("answered, ids listed %1").arg(outcome.ids.size());
        case shop::CheckOutcome::Answer::Failed:
            return QStringLiteral("failed");
        case shop::CheckOutcome::Answer::NotAsked:
            break;
    }
    // NotAsked, and any value the switch does not name, ends here.
    return QStringLiteral("nothing asked");
}

QString runSummary(const orders::OrderRunCounts& counts) {
    QString summary = QStringLiteral("orders exported %1, status changes retried %2, failed %3")
                          .arg(counts.exported)
                          .arg(counts.retried)
                          .arg(counts.failed);
    if (counts.listingFailed) summary += QStringLiteral(", listing failed");
    return summary;
}

// Unchanged lines are counted only where the run left any alone (skipUnchanged).
QString runSummary(const products::ProductRunCounts& counts) {
    const QString unchanged =
        counts.unchanged == 0 ? QString() : QStringLiteral(", unchanged %1").arg(counts.unchanged);
    return QStringLiteral("product lines updated %1%2, not found %3, refused %4, kept for later %5")
        .arg(counts.updated)
        .arg(unchanged)
        .arg(counts.notFound)
        .arg(counts.refused)
        .arg(counts.kept);
}

RunOutcome runOutcome(const orders::OrderRunCounts& counts) {
    // The exported count always comes first, even when it is 0, so the text is never just "Orders:
    // ".
    QStringList parts{QStringLiteral("%1 exported").arg(counts.exported)};
    addCount(parts, counts.retried, "retried");
    addCount(parts, counts.failed, "failed");
    if (counts.listingFailed) parts.append(QStringLiteral("listing failed"));
    return {.text = QStringLiteral("Orders: ") + parts.join(QStringLiteral(", ")),
            .callsForOperator = counts.failed != 0 || counts.listingFailed};
}

RunOutcome runOutcome(const products::ProductRunCounts& counts) {
    QStringList parts{QStringLiteral("%1 updated").arg(counts.updated)};
    addCount(parts, counts.unchanged, "unchanged");
    addCount(parts, counts.notFound, "not found");
    addCount(parts, counts.refused, "refused");
    addCount(parts, counts.kept, "kept for later");
    return {.text = QStringLiteral("Products: ") + parts.join(QStringLiteral(", ")),
            .callsForOperator = counts.notFound != 0 || counts.refused != 0 || counts.kept != 0};
}

}  // namespace norvan::app
