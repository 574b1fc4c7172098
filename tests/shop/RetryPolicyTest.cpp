// Which failed calls are tried again, how often, and with which pauses.
#include "SampleShopFixture.h"
#include "shop/RetryPolicy.h"
#include "shop/TWooCommerceAPI.h"

#include <vector>

namespace norvan::shop {
namespace {

using namespace std::chrono_literals;
using sampleshop::Fault;

// Each call builds a fresh client and passes a sleep callback that only records the pause, so the
// tests can check the retry schedule without waiting for it.
class RetryPolicyTest : public SampleShopFixture {
  protected:
    // Calls through a client, recording the pauses; returns the result.
    QString call(const std::function<QString(TWooCommerceAPI&)>& request,
                 const RetryPolicy& policy = {}) {
        // The fourth member is the OAuth 1 flag, so false makes these calls use Basic
        // authorization.
        TWooCommerceAPI client({baseUrl(), kKey, kSecret, false});
        const QString result = callWithRetries(
            client, [&] { return request(client); },
            [this](std::chrono::milliseconds pause) { pauses.push_back(pause); }, policy);
        // This is read after callWithRetries returns, so it describes only the last try.
        inTransit = client.lastCallFailedInTransit();
        return result;
    }

    // Returns the failure text of a product lookup, which is empty when the lookup succeeds.
    static QString lookUp(TWooCommerceAPI& client) {
        return client.ListProducts(QStringLiteral("products/"), QStringLiteral("sku=A-1")).failure;
    }
    // The product resource must be set before UpdateProduct, because the call needs it to build
    // its target.
    static QString update(TWooCommerceAPI& client) {
        client.setProductRes(QStringLiteral("products/10/"));
        JsonBody body;
        body.add(QStringLiteral("weight"), QStringLiteral("1"));
        return client.UpdateProduct(body);
    }

    std::vector<std::chrono::milliseconds> pauses;
    bool inTransit = false;
};

// Reads cover the failing status codes and the dropped connection, and a write covers the 200
// answers that are not the shop's. Each case is expected to make three requests in all, with the
// first two followed by a pause of 1000 ms and then 2000 ms.
TEST_F(RetryPolicyTest, FailuresInTransitAreTriedThreeTimesWithGrowingPauses) {
    const struct {
        Fault fault;
        bool write;
    } cases[] = {{Fault::Status500, false}, {Fault::Status503, false},
                 {Fault::Status429, false}, {Fault::DropConnection, false},
                 {Fault::NonJson200, true}, {Fault::Empty200, true}};
    for (const auto& c : cases) {
        shop_.setFault(c.fault);
        shop_.clearRequests();
        pauses.clear();
        const QString result = call(c.write ? update : lookUp);
        EXPECT_TRUE(result.startsWith(u"Error: ")) << result.toStdString();
        EXPECT_TRUE(inTransit) << result.toStdString();
        EXPECT_EQ(shop_.requests().size(), 3u) << result.toStdString();
        // There is one pause fewer than there are tries, because a pause comes only between two
        // tries and none follows the last.
        EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{1000ms, 2000ms}));
    }
}

TEST_F(RetryPolicyTest, SuccessAndRefusalsAreNotRepeated) {
    // The shop comes back after one failed answer: the second try succeeds.
    shop_.setFault(Fault::Status503, {}, 0);
    TWooCommerceAPI client({baseUrl(), kKey, kSecret, false});
    int tries = 0;
    const QString result = callWithRetries(
        client,
        [&] {
            // The fault is lifted inside the second try, before its request goes out, so only the
            // first request gets the 503.
            if (++tries == 2) shop_.setFault(Fault::None);
            return lookUp(client);
        },
        [](std::chrono::milliseconds) {});
    EXPECT_EQ(tries, 2);
    // An empty failure text means the lookup succeeded, so no third try was made.
    EXPECT_EQ(result, QString());
    EXPECT_FALSE(client.lastCallFailedInTransit());

    // An unknown product is refused for its content.
    shop_.clearRequests();
    const QString refused = call([](TWooCommerceAPI& c) {
        c.setProductRes(QStringLiteral("products/999999/"));
        return c.UpdateProduct(JsonBody());
    });
    // A 400 answer is a refusal of the content, not a failure in transit, so the call makes one
    // request and no pause.
    EXPECT_EQ(refused, QStringLiteral("Error: Bad Request /"));
    EXPECT_FALSE(inTransit);
    EXPECT_EQ(shop_.requests().size(), 1u);
    EXPECT_TRUE(pauses.empty());
}

TEST_F(RetryPolicyTest, ATryThatRanIntoATimeOutIsNotRepeated) {
    shop_.setFault(Fault::Status503);
    // With slowTry at zero, even a quick 503 counts as a try that ran too long, so the call stops
    // after the first request although the failure happened in transit.
    call(lookUp, RetryPolicy{.slowTry = 0s});
    EXPECT_TRUE(inTransit);
    EXPECT_EQ(shop_.requests().size(), 1u);
    EXPECT_TRUE(pauses.empty());
}

}  // namespace
}  // namespace norvan::shop
