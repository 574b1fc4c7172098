#pragma once

#include "shop/ShopConnection.h"

#include <QString>
#include <optional>

namespace norvan::orders {

// Asks the shop which status order orderId is in now (GET orderRes + orderId + "/"), so that a
// status change whose answer was lost can be told applied or not. Nothing when the shop did not
// say: the call failed, or the answer is not that order.
std::optional<QString> orderStatusInShop(const shop::ShopConnection& connection,
                                         const QString& orderRes, const QString& orderId);

}  // namespace norvan::orders
