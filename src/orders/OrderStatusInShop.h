#pragma once

#include <QString>
#include <optional>

namespace norvan::shop {
class TWooCommerceAPI;
}

namespace norvan::orders {

// Asks the shop which status order orderId is in now (GET orderRes + orderId + "/", with the
// client of the run), so that a status change whose answer was lost can be told applied or not.
// Nothing when the shop did not say: the call failed, or the answer is not that order.
std::optional<QString> orderStatusInShop(shop::TWooCommerceAPI& client, const QString& orderRes,
                                         const QString& orderId);

}  // namespace norvan::orders
