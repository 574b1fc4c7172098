#include "OrderRun.h"

#include "OrderListings.h"
#include "StatusChangesInDoubt.h"
#include "common/Error.h"
#include "shop/CheckWooCommerce.h"

#include <QScopeGuard>
#include <utility>

namespace norvan::orders {

void OrderRunCounts::add(const OrderExportOutcome& outcome) {
    if (!outcome.statusChanged)
        ++failed;
    else if (outcome.writtenBefore)
        ++retried;
    else
        ++exported;
}

namespace {

// Exports one order (exportOrder) and counts what became of it; an export that throws counts as
// failed, and its error goes on to the caller.
void exportCounted(const OrderFileSource& source, const StatusChange& change,
                   const QString& appPath, const common::Clock& clock,
                   settings::OrderJournal& journal, OrderExportWindow& window,
                   OrderRunCounts& counts) {
    try {
        counts.add(exportOrder(source, change, appPath, clock, journal, window));
    } catch (...) {
        ++counts.failed;
        throw;
    }
}

}  // namespace

OrderRun::OrderRun(OrderRunSettings settings, OrderRunWindow& window,
                   settings::OrderJournal& journal, common::Clock clock)
    : settings_(std::move(settings)),
      window_(window),
      journal_(journal),
      clock_(std::move(clock)) {}

void OrderRun::run() {
    counts_ = {};
    window_.showOrdersPage();
    const shop::CheckInputs listing{.connection = settings_.connection,
                                    .productRes = QString(),
                                    .orderRes = settings_.orderRes,
                                    .statusAz = settings_.statusAz};
    OrderListings listings(settings_.statusAz);
    // One log for the whole run: a later listing continues the log of the first.
    shop::CheckLog log = shop::CheckLog::Fresh;
    do {
        const shop::CheckOutcome outcome =
            shop::CheckWooCommerce(shop::CheckKind::Orders, listing, window_.orderListWindow(),
                                   std::exchange(log, shop::CheckLog::Continued));
        if (outcome.answer == shop::CheckOutcome::Answer::Failed) counts_.listingFailed = true;
        listings.listed(outcome.ids);
        window_.setProgress(listings.triedCount(), listings.listedCount());
        for (qsizetype index = 0; index < outcome.ids.size(); ++index) {
            const QString& orderId = outcome.ids.at(index);
            if (!listings.firstTry(orderId)) continue;
            window_.selectOrder(index);
            if (!extract(orderId))
                ++counts_.failed;
            else if (!extracted_.rows.isEmpty())
                exportExtracted();
            window_.setProgress(listings.triedCount(), listings.listedCount());
        }
    } while (listings.listAgain());
    // A shop that gave no list is not asked after single orders either.
    if (!counts_.listingFailed) {
        const StatusChange change{.connection = settings_.connection,
                                  .orderRes = settings_.orderRes,
                                  .orderId = QString(),
                                  .statusAz = settings_.statusAz,
                                  .statusTo = settings_.statusTo};
        settleStatusChangesInDoubt(change, listings.listedIds(), journal_, window_);
    }
}

// A read the shop failed is logged in the client's words, not as the reader's rejection of them.
bool OrderRun::extract(const QString& orderId) {
    // A fault part way leaves the rows and fields read up to it; they are shown all the same.
    const auto show = qScopeGuard([this] { window_.showExtractedOrder(extracted_); });
    QString failure;
    try {
        extractOrder(settings_.connection, settings_.orderRes, orderId, settings_.itemTitle,
                     extracted_);
        return true;
    } catch (const FailedOrderRead& error) {
        failure = error.clientText();
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    window_.appendLog(QStringLiteral("---Error in order ") + orderId + QStringLiteral(": ") +
                      failure);
    return false;
}

void OrderRun::exportExtracted() {
    const OrderFileSource source{
        .rows = extracted_.rows,
        .headFields = settings_.headFields,
        .itemFields = settings_.itemFields,
        .itemTitle = settings_.itemTitle,
        .itemCountText = QString::number(extracted_.itemCount.value_or(0))};
    const StatusChange change{.connection = settings_.connection,
                              .orderRes = settings_.orderRes,
                              .orderId = extracted_.orderId,
                              .statusAz = settings_.statusAz,
                              .statusTo = settings_.statusTo};
    exportCounted(source, change, settings_.appPath, clock_, journal_, window_, counts_);
}

}  // namespace norvan::orders
