/*
 * For each order in doubt that this run did not list, asks the shop for its current status. An
 * order the shop is silent on, or one still in statusAz, stays in doubt. Any other status makes
 * the journal forget the order, and the outcome is logged.
 */
#include "StatusChangesInDoubt.h"

#include "OrderStatusInShop.h"
#include "settings/OrderJournal.h"
#include "shop/TWooCommerceAPI.h"

#include <optional>

namespace norvan::orders {

void settleStatusChangesInDoubt(const StatusChange& change, const QSet<QString>& listed,
                                settings::OrderJournal& journal, common::RunLog& log) {
    std::optional<shop::TWooCommerceAPI> client;  // made for the first order asked after
    for (const QString& orderId : journal.ordersInDoubt()) {
        if (listed.contains(orderId)) continue;
        if (!client) client.emplace(change.connection);
        const std::optional<QString> status = orderStatusInShop(*client, change.orderRes, orderId);
        // No answer, or still in the source status: the change has not taken effect, so the order
        // stays journaled for a later run.
        if (!status || *status == change.statusAz) continue;
        journal.forget(orderId);
        // Reaching statusTo confirms the change whose answer was lost; any other status means the
        // order left statusAz some other way.
        log.appendLog(*status == change.statusTo
                          ? statusChangeWentThroughLine(orderId, *status)
                          : QStringLiteral("---Order %1 is in status %2 in the shop: its status "
                                           "is no longer changed.")
                                .arg(orderId, *status));
    }
}

}  // namespace norvan::orders
