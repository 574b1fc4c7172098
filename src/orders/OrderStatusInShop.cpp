/*
 * Fetches one order from the shop and reads only its id and status from the JSON answer. A failed
 * call, an Error while reading, or an answer for a different order all give nothing, so the caller
 * never gets a guessed status.
 */
#include "OrderStatusInShop.h"

#include "common/Error.h"
#include "shop/JsonTokenReader.h"
#include "shop/TWooCommerceAPI.h"

namespace norvan::orders {

std::optional<QString> orderStatusInShop(shop::TWooCommerceAPI& client, const QString& orderRes,
                                         const QString& orderId) {
    QString failure;
    const QByteArray answer = client.GetResponse(orderRes + orderId + u'/', QString(), failure);
    if (!failure.isEmpty()) return std::nullopt;
    QString id;
    std::optional<QString> status;
    try {
        // The order's own members come first in the shop's answer: the rest is not read.
        shop::readJsonTokens(answer, [&](const shop::JsonToken& token) {
            if (token.kind == shop::JsonTokenKind::Integer && token.path == QLatin1String("id"))
                id = token.text;
            else if (token.kind == shop::JsonTokenKind::String &&
                     token.path == QLatin1String("status"))
                status = token.text;
            // Reading goes on only while the id or the status is still missing.
            return id.isEmpty() || !status;
        });
    } catch (const Error&) {
        return std::nullopt;
    }
    // The id is compared as text, so an answer for another order, or one without an integer id,
    // gives nothing rather than a status credited to the wrong order.
    if (id != orderId) return std::nullopt;
    return status;
}

}  // namespace norvan::orders
