/*
 * Tests how TWooCommerceAPI meets redirects, using sample shops served on loopback addresses. A
 * redirect to another origin (another port, host name or scheme) stops the call with "Error:
 * <reason> /". movedTo then holds the full address it was sent to, and the other origin is never
 * contacted. Only a move from http to https on the same host with the default ports is followed,
 * with the credentials and the body. An OAuth1 request is signed again for the new address.
 * movedTo is cleared at the start of every call.
 */
#include "SampleShopFixture.h"
#include "sample-shop/SelfSignedCertificate.h"
#include "shop/TWooCommerceAPI.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace norvan::shop {
namespace {

using sampleshop::SampleShop;
using sampleshop::SelfSignedCertificate;

// A shop that moved: every request is sent on to an origin the credentials must not reach.
class ForeignRedirectTest : public SampleShopFixture {
  protected:
    void SetUp() override {
        SampleShopFixture::SetUp();
        // Started after the fixture's shop, so the two listen on ports of their own and a redirect
        // to foreign_ is a real other origin.
        foreign_.start();
    }

    sampleshop::SampleShop foreign_;
};

TEST_F(ForeignRedirectTest, StopsAtTheRedirectAndNamesTheAddress) {
    const std::string port = std::to_string(shop_.port());
    const std::string foreignPort = std::to_string(foreign_.port());
    const struct {
        int status;
        const char* reason;
        std::string origin;
    } cases[] = {
        {301, "Moved Permanently", "http://127.0.0.1:" + foreignPort},
        {302, "Found", "https://127.0.0.1:" + foreignPort},
        {307, "Temporary Redirect", "http://localhost:" + port},   // another host name
        {308, "Permanent Redirect", "https://127.0.0.1:" + port},  // https, but not port 443
    };
    const JsonBody update = JsonBody().add(QStringLiteral("status"), "completed");
    TWooCommerceAPI shop({baseUrl(), kKey, kSecret});
    shop.setOrderRes(QStringLiteral("orders/16/"));
    for (const auto& c : cases) {
        shop_.redirectTo(c.origin, c.status);
        // Cleared after each redirect change, so the count below covers just this row's two calls.
        shop_.clearRequests();
        const QString failure = QStringLiteral("Error: %1 /").arg(QString::fromUtf8(c.reason));
        EXPECT_EQ(get(shop, QStringLiteral("orders/"), QStringLiteral("status=processing")),
                  failure);
        EXPECT_EQ(shop.movedTo().toStdString(),
                  c.origin + "/wp-json/wc/v3/orders?status=processing");
        EXPECT_EQ(shop.UpdateOrder(update), failure);
        EXPECT_EQ(shop.movedTo().toStdString(), c.origin + "/wp-json/wc/v3/orders/16/");
        EXPECT_TRUE(shop.lastCallFailedInTransit());  // holds until the address is corrected
        // One request per call reached the shop, so neither call was sent again.
        EXPECT_EQ(shop_.requests().size(), 2u) << c.origin;
    }
    EXPECT_TRUE(foreign_.requests().empty());
    // Not even a connection was opened, so the credentials never left for the foreign origin.
    EXPECT_EQ(foreign_.connectionCount(), 0);

    // Every call starts without the address of the one before.
    EXPECT_EQ(get(shop, {}), QStringLiteral("Error: URL resource undefined."));
    EXPECT_EQ(shop.movedTo(), QString());
    get(shop, QStringLiteral("orders/"));
    ASSERT_FALSE(shop.movedTo().isEmpty());
    // With redirecting turned off the next call succeeds and leaves movedTo empty again.
    shop_.redirectTo({});
    EXPECT_EQ(shop.UpdateOrder(update), QStringLiteral("201 update order."));
    EXPECT_EQ(shop.movedTo(), QString());
}

// Another run of these tests may hold ports 80 and 443 of one address at the same time; a random
// one of the loopback network keeps them apart. 127.0.x.x is left to everything else.
std::string randomLoopbackAddress() {
    std::random_device random;
    const auto number = [&](int low, int high) {
        return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
    };
    // Second octet 1–255 keeps clear of 127.0.x.x, and last octet 1–254 avoids the .0 and .255
    // ends.
    return "127." + number(1, 255) + "." + number(0, 255) + "." + number(1, 254);
}

// Hosting that moves every request from http to https on one host, on the default ports, with
// the shop itself behind https. Binding ports 80 and 443 needs root.
class HttpsRedirectTest : public SampleShopFixture {
  protected:
    void SetUp() override {
        host_ = randomLoopbackAddress();
        // The certificate is made for this host, so the https side can be checked against it.
        certificate_ = std::make_unique<SelfSignedCertificate>(host_);
        sampleshop::Options options;
        options.tls = certificate_->files();
        secure_ = std::make_unique<SampleShop>(SampleShop::defaultSeed(), options);
        try {
            shop_.start(80, host_);
            secure_->start(443, host_);
        } catch (const std::runtime_error& error) {
            // Skips the whole fixture when a port cannot be bound; the redirect below is then
            // never set.
            GTEST_SKIP() << "needs ports 80 and 443 of a loopback address (root): " << error.what();
        }
        // The target has no port, so the move keeps the host and goes to https on its default
        // port.
        shop_.redirectTo("https://" + host_);
    }

    TWooCommerceAPI client(bool oauth1) {
        RestOptions options;
        // The self-signed certificate is the only one the client needs to accept for the https
        // side.
        options.caFile = QString::fromStdString(certificate_->files().certificate);
        return TWooCommerceAPI(
            {QString::fromStdString("http://" + host_ + "/wp-json/wc/v3/"), kKey, kSecret, oauth1},
            options);
    }

    std::string host_;
    std::unique_ptr<SelfSignedCertificate> certificate_;
    std::unique_ptr<SampleShop> secure_;
};

TEST_F(HttpsRedirectTest, FollowsWithTheCredentialsAndTheBody) {
    // Both ways of sending credentials take the same path through the redirect.
    for (const bool oauth1 : {false, true}) {
        shop_.clearRequests();
        secure_->clearRequests();
        TWooCommerceAPI shop = client(oauth1);
        const QString orders =
            get(shop, QStringLiteral("orders/"), QStringLiteral("status=processing"));
        EXPECT_TRUE(orders.startsWith(u"[{\"id\":")) << orders.left(80).toStdString();
        const JsonBody update =
            JsonBody().add(QStringLiteral("status"), oauth1 ? "on-hold" : "completed");
        shop.setOrderRes(QStringLiteral("orders/16/"));
        EXPECT_EQ(shop.UpdateOrder(update), QStringLiteral("201 update order."));
        EXPECT_EQ(shop.movedTo(), QString());
        // The order changed on the https shop, so the PUT body reached it.
        EXPECT_EQ(secure_->order(16)["status"], oauth1 ? "on-hold" : "completed");

        const auto redirected = shop_.requests();
        const auto served = secure_->requests();
        // Each call went once to the http shop and once to the https one, with no further tries.
        ASSERT_EQ(redirected.size(), 2u);
        ASSERT_EQ(served.size(), 2u);
        EXPECT_EQ(served[0].method + " " + served[0].target,
                  "GET /wp-json/wc/v3/orders?status=processing");
        EXPECT_EQ(served[1].method + " " + served[1].target, "PUT /wp-json/wc/v3/orders/16/");
        EXPECT_EQ(served[1].body, update.compactText().toStdString());
        for (std::size_t i = 0; i < served.size(); ++i) {
            const std::string authorization = served[i].header("Authorization");
            if (oauth1) {
                // Signed anew for the https address, which the shop checks.
                EXPECT_EQ(authorization.rfind("OAuth oauth_consumer_key=\"ck_", 0), 0u);
                // An OAuth1 signature covers the address, so the one sent to http must differ from
                // the one sent to https.
                EXPECT_NE(authorization, redirected[i].header("Authorization"));
            } else {
                // Basic credentials do not depend on the address, so the same base64 of key:secret
                // goes to https.
                EXPECT_EQ(authorization,
                          "Basic " + (kKey + u':' + kSecret).toUtf8().toBase64().toStdString());
            }
        }
    }
}

// Same host and https, but port 8443 instead of 443 makes it another origin, so the call stops at
// the redirect.
TEST_F(HttpsRedirectTest, StopsWhenTheMoveAlsoChangesThePort) {
    const std::string elsewhere = "https://" + host_ + ":8443";
    shop_.redirectTo(elsewhere);
    TWooCommerceAPI shop = client(false);
    EXPECT_EQ(get(shop, QStringLiteral("orders/")), QStringLiteral("Error: Moved Permanently /"));
    EXPECT_EQ(shop.movedTo().toStdString(), elsewhere + "/wp-json/wc/v3/orders/");
    EXPECT_TRUE(secure_->requests().empty());
}

}  // namespace
}  // namespace norvan::shop
