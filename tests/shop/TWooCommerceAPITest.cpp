/*
 * Tests TWooCommerceAPI against the fixture's sample shop: how a resource and a query become a
 * request target, how answers and each kind of failure come back as text, and the limits on
 * stalled, trickling, oversized and too deeply nested answers. Further tests cover write and batch
 * calls with their bodies, the headers sent, connection reuse, redirects, and the details kept by
 * lastFailure. Each test sets faults on shop_ and reads shop_.requests() to see what was actually
 * sent. Write calls need setProductRes or setOrderRes first; without them the call fails and sends
 * nothing. lastCallFailedInTransit separates failures on the way from refusals of the content.
 */
#include "SampleShopFixture.h"
#include "shop/TWooCommerceAPI.h"
#include "support/ExpectError.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace norvan::shop {
namespace {

using sampleshop::Fault;

class TWooCommerceAPITest : public SampleShopFixture {
  protected:
    // oauth1 chooses OAuth 1 signing over Basic authorization, as the header test further down
    // checks.
    TWooCommerceAPI client(bool oauth1 = false) {
        return TWooCommerceAPI({baseUrl(), kKey, kSecret, oauth1});
    }
};

// Without a query the resource is used as it is. With a query, one trailing slash is replaced by
// '?query'; for example "orders/" with "status=on-hold" gives ".../orders?status=on-hold".
// "orders" has no slash, so '?' is simply appended, and "orders//" loses only one of its two
// slashes.
TEST_F(TWooCommerceAPITest, PutsTheQueryInPlaceOfTheResourcesLastSlash) {
    struct Case {
        const char* resource;
        const char* status;
        const char* target;
    };
    // In the query a space becomes %20 while '+' passes unchanged, and bytes outside ASCII are
    // percent-encoded one by one in upper-case hex.
    const Case cases[] = {
        {"products/", "", "/wp-json/wc/v3/products/"},
        {"orders/727/", "", "/wp-json/wc/v3/orders/727/"},
        {"orders/", "status=on-hold", "/wp-json/wc/v3/orders?status=on-hold"},
        {"orders", "status=x", "/wp-json/wc/v3/orders?status=x"},
        {"orders//", "status=x", "/wp-json/wc/v3/orders/?status=x"},
        {"/", "sku=A", "/wp-json/wc/v3?sku=A"},
        {"products/", "sku=C 10", "/wp-json/wc/v3/products?sku=C%2010"},
        {"products/", "sku=E+5", "/wp-json/wc/v3/products?sku=E+5"},
        {"products/", "sku=\xda\xa9", "/wp-json/wc/v3/products?sku=%DA%A9"},
    };
    TWooCommerceAPI shop = client();
    for (const Case& c : cases) {
        shop_.clearRequests();
        get(shop, QString::fromUtf8(c.resource), QString::fromUtf8(c.status));
        // ASSERT stops this case before requests()[0] is read, in case nothing was sent.
        ASSERT_EQ(shop_.requests().size(), 1u) << c.resource;
        EXPECT_EQ(shop_.requests()[0].target, c.target) << c.resource << " " << c.status;
    }
}

// Its caller reads it, and tells a 2xx answer of the shop from one of something in front of it.
TEST_F(TWooCommerceAPITest, ReturnsTheAnswerAsTheShopSentIt) {
    TWooCommerceAPI shop = client(true);
    const QString order = get(shop, QStringLiteral("orders/15/"));
    EXPECT_TRUE(order.startsWith(u"{\"id\":15,\"parent_id\":0,\"status\":\"processing\","));
    EXPECT_TRUE(order.contains(u"\"first_name\":\"\\u0639\\u0644\\u06cc\""));
    EXPECT_TRUE(order.contains(u"\"payment_url\":\"http:\\/\\/127.0.0.1\\/checkout"));
    EXPECT_TRUE(get(shop, QStringLiteral("products/"), QStringLiteral("sku=C 10"))
                    .startsWith(u"[{\"id\":13,\"name\":\"\\u0639\\u0633\\u0644 "));
    shop_.setFault(Fault::NonJson200);
    // get performs no JSON check, so a warning page that came with status 200 is passed on word
    // for word.
    EXPECT_TRUE(get(shop, QStringLiteral("orders/")).startsWith(u"<br />\n<b>Warning</b>"));
}

// Two forms of text appear here: status lines as "Error: HTTP/1.1 ..." for 500 and 503, and the
// form "Error: <reason> /" for the other refusals, including an unknown resource name.
TEST_F(TWooCommerceAPITest, TurnsEveryFailureIntoAnErrorText) {
    struct Case {
        Fault fault;
        const char* resource;
        QString result;
    };
    const Case cases[] = {
        {Fault::None, "orders/999999/", "Error: Not Found /"},
        {Fault::None, "orderz", "Error: Not Found /"},
        {Fault::Status500, "orders/", "Error: HTTP/1.1 500 Internal Server Error"},
        {Fault::Status503, "orders/", "Error: HTTP/1.1 503 Service Unavailable"},
        {Fault::Status429, "orders/", "Error: Too Many Requests /"},
    };
    TWooCommerceAPI shop = client();
    for (const Case& c : cases) {
        shop_.setFault(c.fault);
        EXPECT_EQ(get(shop, QString::fromUtf8(c.resource)), c.result) << c.resource;
    }
    shop_.setFault(Fault::None);
    // With a wrong secret the shop answers 401, which becomes the same form of text as the other
    // refusals.
    TWooCommerceAPI wrongSecret({baseUrl(), kKey, QStringLiteral("cs_wrong")});
    EXPECT_EQ(get(wrongSecret, QStringLiteral("orders/")), QStringLiteral("Error: Unauthorized /"));
}

TEST_F(TWooCommerceAPITest, ReportsBrokenTransfersAsRequestFailures) {
    TWooCommerceAPI shop = client();
    // Both a body cut short and a connection closed mid-answer become "REST request failed:"
    // texts, not status texts.
    for (const Fault fault : {Fault::TruncatedBody, Fault::DropConnection}) {
        shop_.setFault(fault);
        const QString result = get(shop, QStringLiteral("orders/"));
        EXPECT_TRUE(result.startsWith(u"Error: REST request failed: ")) << result.toStdString();
    }

    sampleshop::SampleShop closed;  // a port known to be free once that shop is gone
    closed.start();
    const int port = closed.port();
    // Once that shop is stopped nothing listens on its port, so the connection is refused and gets
    // the same prefix as a broken transfer.
    closed.stop();
    TWooCommerceAPI nobodyThere(
        {QStringLiteral("http://127.0.0.1:%1/wp-json/wc/v3/").arg(port), kKey, kSecret});
    const QString result = get(nobodyThere, QStringLiteral("orders/"));
    EXPECT_TRUE(result.startsWith(u"Error: REST request failed: ")) << result.toStdString();
}

TEST_F(TWooCommerceAPITest, GivesUpOnAStalledAnswerAfterTheNoProgressLimit) {
    // The shop stalls for 20 s, while the no-progress limit of 1 s makes the client give up long
    // before that.
    shop_.setFault(Fault::Delay, std::chrono::seconds(20));
    RestOptions options;
    options.noProgressSeconds = 1;
    TWooCommerceAPI shop({baseUrl(), kKey, kSecret}, options);
    const QString result = get(shop, QStringLiteral("orders/"));
    EXPECT_TRUE(result.startsWith(u"Error: REST request failed: ")) << result.toStdString();
}

// What the shop sent is refused for what it is, so asking again would bring the same.
TEST_F(TWooCommerceAPITest, RefusesAnswersNestedTooDeeplyOrLargerThanTheLimit) {
    nlohmann::ordered_json nested = "bottom";
    // The result is 1000 arrays nested around one string, which is well past the 512 levels named
    // in the expected message.
    for (int level = 0; level < 1000; ++level) nested = nlohmann::ordered_json::array({nested});
    shop_.addProduct({{"id", 900}, {"sku", "DEEP"}, {"meta_data", nested}});
    TWooCommerceAPI shop = client();
    EXPECT_EQ(shop.ListProducts(QStringLiteral("products/"), QStringLiteral("sku=DEEP")).failure,
              "Error: The JSON text is nested deeper than 512 levels.");
    // A parse refusal is not a failure in transit, so a retry policy would not try it again.
    EXPECT_FALSE(shop.lastCallFailedInTransit());

    const struct {
        const char* resource;
        QString result;
    } cases[] = {
        {"orders/", "Error: REST request failed: The shop's answer is larger than 1000 bytes."},
        {"orders/999999/", "Error: Not Found /"},  // a smaller answer is taken
    };
    RestOptions options;
    options.maxAnswerBytes = 1000;
    TWooCommerceAPI limited({baseUrl(), kKey, kSecret}, options);
    for (const auto& c : cases) {
        EXPECT_EQ(get(limited, QString::fromUtf8(c.resource)), c.result) << c.resource;
        EXPECT_FALSE(limited.lastCallFailedInTransit()) << c.resource;
    }
}

TEST_F(TWooCommerceAPITest, EndsATricklingAnswerAtTheTotalTimeLimit) {
    shop_.setFault(Fault::Trickle, std::chrono::milliseconds(100));  // 4 KB in 7 minutes
    RestOptions options;
    // The total limit ends the call even though bytes keep arriving, which the no-progress limit
    // alone would not catch.
    options.totalSeconds = 1;
    TWooCommerceAPI shop({baseUrl(), kKey, kSecret}, options);
    EXPECT_EQ(get(shop, QStringLiteral("orders/15/")),
              "Error: REST request failed: The shop's answer was not complete after 1 s.");
}

TEST_F(TWooCommerceAPITest, WriteCallsSendTheBodyAndAnswerWithTheirSuccessText) {
    TWooCommerceAPI shop = client();
    const JsonBody body = JsonBody()
                              .add(QStringLiteral("name"), QString::fromUtf8("چای / سبز"))
                              .add(QStringLiteral("regular_price"), "150000")
                              .add(QStringLiteral("stock_quantity"), 12)
                              .add(QStringLiteral("manage_stock"), true);
    shop.setProductRes(QStringLiteral("products/10/"));
    // Success texts are fixed strings in the form "201 <action> <kind>." and do not come from the
    // shop's answer.
    EXPECT_EQ(shop.UpdateProduct(body), QStringLiteral("201 update product."));
    shop.setProductRes(QStringLiteral("products/"));
    EXPECT_EQ(shop.AddProduct(body), QStringLiteral("201 create product."));
    shop.setOrderRes(QStringLiteral("orders/16/"));
    EXPECT_EQ(shop.UpdateOrder(JsonBody().add(QStringLiteral("status"), "completed")),
              QStringLiteral("201 update order."));

    // Three write calls mean exactly three requests, recorded in the order they were sent.
    const auto requests = shop_.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method + " " + requests[0].target, "PUT /wp-json/wc/v3/products/10/");
    EXPECT_EQ(requests[0].body, body.compactText().toStdString());
    // The body is compact JSON that keeps the order in which the members were added and writes '/'
    // as "\/".
    EXPECT_EQ(requests[0].body,
              "{\"name\":\"\xda\x86\xd8\xa7\xdb\x8c \\/ \xd8\xb3\xd8\xa8\xd8\xb2\","
              "\"regular_price\":\"150000\",\"stock_quantity\":12,\"manage_stock\":true}");
    EXPECT_EQ(requests[1].method + " " + requests[1].target, "POST /wp-json/wc/v3/products/");
    EXPECT_EQ(requests[2].method + " " + requests[2].target, "PUT /wp-json/wc/v3/orders/16/");
    EXPECT_EQ(requests[2].body, "{\"status\":\"completed\"}");
    // The shop's stored order is checked too, to show the PUT was actually applied.
    EXPECT_EQ(shop_.order(16)["status"], "completed");

    shop.setProductRes(QStringLiteral("products/999999/"));
    // An unknown product is refused with 400, which is reported as a text and not as a success.
    EXPECT_EQ(shop.UpdateProduct(body), QStringLiteral("Error: Bad Request /"));
    shop_.setFault(Fault::Status500);
    EXPECT_EQ(shop.UpdateOrder(body), QStringLiteral("Error: HTTP/1.1 500 Internal Server Error"));
    // Something in front of the shop answered; nothing was saved.
    for (const Fault fault : {Fault::Empty200, Fault::NonJson200}) {
        shop_.setFault(fault);
        EXPECT_EQ(shop.UpdateOrder(body),
                  QStringLiteral("Error: The shop's answer (200 OK) is not what a WooCommerce "
                                 "shop sends."));
    }
}

// Batch items are posted to the product resource plus "batch", under one key chosen by the action.
// itemResults line up with the items one for one. An item the shop rejects, such as id 999999,
// gets its own error text while failure stays empty.
TEST_F(TWooCommerceAPITest, BatchCallPostsTheItemsAndAnswersForEachInOrder) {
    TWooCommerceAPI shop = client();
    shop.setProductRes(QStringLiteral("products/"));
    const QList<JsonBody> items = {
        JsonBody().add(QStringLiteral("id"), 10).add(QStringLiteral("weight"), "0.6"),
        JsonBody().add(QStringLiteral("id"), 999999).add(QStringLiteral("weight"), "1/2")};

    const BatchResult updated = shop.BatchProducts(BatchAction::Update, items);
    EXPECT_EQ(updated.failure, QString());
    EXPECT_EQ(updated.itemResults, QStringList({"201 update product.", "Error: Invalid ID."}));
    EXPECT_EQ(shop_.product(10)["weight"], "0.6");
    const BatchResult created =
        shop.BatchProducts(BatchAction::Create, {JsonBody().add(QStringLiteral("sku"), "G-9")});
    EXPECT_EQ(created.itemResults, QStringList("201 create product."));
    EXPECT_FALSE(shop.lastCallFailedInTransit());

    const auto requests = shop_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method + " " + requests[0].target, "POST /wp-json/wc/v3/products/batch");
    EXPECT_EQ(requests[0].body,
              R"({"update":[{"id":10,"weight":"0.6"},{"id":999999,"weight":"1\/2"}]})");
    EXPECT_EQ(requests[1].body, R"({"create":[{"sku":"G-9"}]})");
}

// Only an answer that lists results item by item fills itemResults; any other answer leaves it
// empty and fills failure. Of these failures, the bad 200 page and the 503 are in transit, while
// the 413 refusal is not.
TEST_F(TWooCommerceAPITest, BatchCallFailsAsAWholeUnlessTheShopAnsweredItemByItem) {
    TWooCommerceAPI shop = client();
    shop.setProductRes(QStringLiteral("products/"));
    const QList<JsonBody> items = {JsonBody().add(QStringLiteral("id"), 10)};
    const struct {
        Fault fault;
        QList<JsonBody> items;
        QString failure;
        bool inTransit;
    } cases[] = {
        {Fault::NonJson200, items,
         "Error: The shop's answer (200 OK) is not what a WooCommerce shop sends.", true},
        {Fault::Status503, items, "Error: HTTP/1.1 503 Service Unavailable", true},
        {Fault::None, QList<JsonBody>(101, items.first()), "Error: Payload Too Large /", false},
    };
    for (const auto& c : cases) {
        shop_.setFault(c.fault);
        const BatchResult result = shop.BatchProducts(BatchAction::Update, c.items);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_TRUE(result.itemResults.isEmpty());
        EXPECT_EQ(shop.lastCallFailedInTransit(), c.inTransit) << c.failure.toStdString();
    }
}

// Each call reports its own missing resource, and the check at the end shows that none of them
// reached the shop.
TEST_F(TWooCommerceAPITest, RefusesUndefinedResourcesWithoutSending) {
    TWooCommerceAPI shop = client();
    const JsonBody body = JsonBody().add(QStringLiteral("status"), "completed");
    EXPECT_EQ(get(shop, {}, QStringLiteral("status=x")),
              QStringLiteral("Error: URL resource undefined."));
    EXPECT_EQ(shop.AddProduct(body), QStringLiteral("Error: Product resource undefined."));
    EXPECT_EQ(shop.UpdateProduct(body), QStringLiteral("Error: Product resource undefined."));
    EXPECT_EQ(shop.UpdateOrder(body), QStringLiteral("Error: Order resource undefined."));
    EXPECT_EQ(shop.BatchProducts(BatchAction::Update, {body}).failure,
              QStringLiteral("Error: Product resource undefined."));
    EXPECT_TRUE(shop_.requests().empty());
}

TEST_F(TWooCommerceAPITest, RejectsAddressesWithoutScheme) {
    // A base URL without a scheme is rejected when the client is constructed.
    EXPECT_ERROR(TWooCommerceAPI({QStringLiteral("host:8443/path"), kKey, kSecret}),
                 "Invalid URL: \"host:8443/path\"");
    // An empty base is accepted at construction and fails only at the call, where the message
    // shows the target joined from an empty base and the resource.
    TWooCommerceAPI noBase({QString(), kKey, kSecret});
    EXPECT_EQ(noBase.BaseURL(), QString());
    EXPECT_EQ(get(noBase, QStringLiteral("products/")),
              QStringLiteral("Error: Invalid URL: \"/products/\""));
}

TEST_F(TWooCommerceAPITest, SendsTheFixedHeadersOnEveryRequest) {
    // The same check runs under both kinds of authorization, each with a fresh client and a
    // cleared request log.
    for (const bool oauth1 : {false, true}) {
        shop_.clearRequests();
        TWooCommerceAPI shop = client(oauth1);
        EXPECT_FALSE(get(shop, QStringLiteral("orders/"), QStringLiteral("status=processing"))
                         .startsWith(u"Error"));
        shop.setOrderRes(QStringLiteral("orders/17/"));
        EXPECT_EQ(shop.UpdateOrder(JsonBody().add(QStringLiteral("status"), "processing")),
                  QStringLiteral("201 update order."));
        for (const auto& request : shop_.requests()) {
            std::set<std::string> names;
            for (const auto& header : request.headers) names.insert(header.first);
            // No Expect, no Cookie, nothing else libcurl might add on its own.
            std::set<std::string> expected = {"Accept",       "Accept-Charset", "Authorization",
                                              "Content-Type", "Host",           "User-Agent"};
            // Only the PUT carries a body, so it alone gets Content-Length; the GET has exactly
            // the six other headers.
            if (request.method == "PUT") expected.insert("Content-Length");
            EXPECT_EQ(names, expected) << request.method;
            EXPECT_EQ(request.header("Accept"), "*/*");
            EXPECT_EQ(request.header("Accept-Charset"), "UTF-8");
            EXPECT_EQ(request.header("Content-Type"), "application/json");
            EXPECT_EQ(request.header("User-Agent"), "NorvanECommerce/" NORVAN_PROJECT_VERSION);
            const std::string authorization = request.header("Authorization");
            if (oauth1) {
                EXPECT_EQ(authorization.rfind("OAuth oauth_consumer_key=\"ck_", 0), 0u);
            } else {
                EXPECT_EQ(authorization,
                          "Basic " + (kKey + u':' + kSecret).toUtf8().toBase64().toStdString());
            }
        }
    }
}

// The four calls include a refused lookup and a PUT, and none of them makes the client open a
// second connection.
TEST_F(TWooCommerceAPITest, MakesAllCallsOfOneClientOnOneConnection) {
    TWooCommerceAPI shop = client(true);
    get(shop, QStringLiteral("orders/"), QStringLiteral("status=processing"));
    get(shop, QStringLiteral("orders/15/"));
    get(shop, QStringLiteral("orders/999999/"));
    shop.setOrderRes(QStringLiteral("orders/15/"));
    shop.UpdateOrder(JsonBody().add(QStringLiteral("status"), "completed"));
    const auto requests = shop_.requests();
    ASSERT_EQ(requests.size(), 4u);
    for (const auto& request : requests) EXPECT_EQ(request.connection, requests[0].connection);
    EXPECT_EQ(shop_.connectionCount(), 1);
}

TEST_F(TWooCommerceAPITest, FollowsARedirectWithTheMethodAndBodyKept) {
    // The shop redirects a target without a trailing slash to the slashed one, and the resource
    // below is set without one so that it is redirected.
    shop_.setFault(Fault::RedirectToSlashed);
    for (const bool oauth1 : {false, true}) {
        shop_.clearRequests();
        TWooCommerceAPI shop = client(oauth1);
        shop.setOrderRes(QStringLiteral("orders/16"));
        EXPECT_EQ(shop.UpdateOrder(JsonBody().add(QStringLiteral("status"), "on-hold")),
                  QStringLiteral("201 update order."));
        const auto requests = shop_.requests();
        // Two requests are expected: the first to the target without the slash, and the second
        // after the redirect.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].method + " " + requests[1].target, "PUT /wp-json/wc/v3/orders/16/");
        // After the redirect the method is still PUT and the body is the same, and the order is
        // then really updated.
        EXPECT_EQ(requests[1].body, "{\"status\":\"on-hold\"}");
        EXPECT_EQ(shop_.order(16)["status"], "on-hold");
    }
}

TEST_F(TWooCommerceAPITest, ListsProductsFromTheAnswerOfTheirLookup) {
    shop_.addProduct({{"id", 40}, {"name", "Shirt"}, {"sku", "SHIRT"}, {"type", "variable"}});
    shop_.addProduct({{"id", 41}, {"sku", "SHIRT-S"}, {"type", "variation"}, {"parent_id", 40}});
    TWooCommerceAPI shop = client(true);

    // The SKUs are asked for in lower case and in a different order from the result below. The
    // expected list holds each match once in id order, with "0" as the parent of products that are
    // not variations.
    const ProductList list =
        shop.ListProducts(QStringLiteral("products/"), QStringLiteral("sku=a-1,shirt-s,B-7"));

    EXPECT_EQ(list.failure, QString());
    QList<QStringList> found;
    for (const ListedProduct& product : list.products)
        found.append({product.id, product.sku, product.type, product.parentId});
    EXPECT_EQ(found, QList<QStringList>({{"10", "A-1", "simple", "0"},
                                         {"12", "B-7", "simple", "0"},
                                         {"41", "SHIRT-S", "variation", "40"}}));
    EXPECT_EQ(list.products.first().held.regularPrice,
              QString::fromStdString(shop_.product(10)["regular_price"]));
    // The commas in the query are sent as they are, without percent-encoding.
    EXPECT_EQ(shop_.requests().back().target, "/wp-json/wc/v3/products?sku=a-1,shirt-s,B-7");

    // A page in front of the shop answers: the call failed on its way.
    for (const Fault fault : {Fault::Empty200, Fault::NonJson200}) {
        shop_.setFault(fault);
        const ProductList failed = shop.ListProducts(QStringLiteral("products/"), {});
        // A lookup reports these pages as not JSON, which is a different text from the one a write
        // call gives for the same faults.
        EXPECT_EQ(failed.failure, QStringLiteral("Error: The shop's answer is not JSON."));
        EXPECT_TRUE(failed.products.isEmpty());
        EXPECT_TRUE(shop.lastCallFailedInTransit());
    }
    shop_.setFault(Fault::Status503);
    EXPECT_EQ(shop.ListProducts(QStringLiteral("products/"), {}).failure,
              QStringLiteral("Error: HTTP/1.1 503 Service Unavailable"));
    // An empty resource fails before anything is sent, as it does for GetResponse.
    EXPECT_EQ(shop.ListProducts({}, {}).failure, QStringLiteral("Error: URL resource undefined."));
}

// The result texts stay as they are; beside them the client keeps what the shop said.
TEST_F(TWooCommerceAPITest, AFailedCallKeepsTheStatusAndTheShopsWords) {
    const auto getUnknown = [](TWooCommerceAPI& shop) {
        return get(shop, QStringLiteral("orders/999999/"));
    };
    // Makes one call per resource, so a case can pick a known or an unknown product.
    const auto update = [](const char* resource) {
        return [resource](TWooCommerceAPI& shop) {
            shop.setProductRes(QString::fromUtf8(resource));
            return shop.UpdateProduct(JsonBody().add(QStringLiteral("weight"), "1"));
        };
    };
    const auto list = [](TWooCommerceAPI& shop) {
        return shop.ListProducts(QStringLiteral("products/"), QStringLiteral("sku=A-1")).failure;
    };
    const struct {
        Fault fault;
        std::function<QString(TWooCommerceAPI&)> call;
        QString result;
        // Errors with a JSON body keep status, code and message. Other refusals keep only the
        // status. The 500 case and the success case expect an empty FailedAnswer.
        FailedAnswer failure;
    } cases[] = {
        {Fault::None,
         getUnknown,
         "Error: Not Found /",
         {404, "woocommerce_rest_shop_order_invalid_id", "Invalid ID."}},
        {Fault::None,
         update("products/999999/"),
         "Error: Bad Request /",
         {400, "woocommerce_rest_product_invalid_id", "Invalid ID."}},
        {Fault::KeyRevoked,
         list,
         "Error: Unauthorized /",
         {401, "woocommerce_rest_cannot_view", "Sorry, you cannot list resources."}},
        {Fault::KeyRevoked,
         update("products/10/"),
         "Error: Unauthorized /",
         {401, "woocommerce_rest_cannot_edit",
          "Sorry, you are not allowed to edit this resource."}},
        {Fault::Status403, list, "Error: Forbidden /", {403, "", ""}},
        {Fault::Html404, getUnknown, "Error: Not Found /", {404, "", ""}},
        {Fault::Status429, getUnknown, "Error: Too Many Requests /", {429, "", ""}},
        {Fault::NonJson200,
         update("products/10/"),
         "Error: The shop's answer (200 OK) is not what a WooCommerce shop sends.",
         {200, "", ""}},
        {Fault::Status500, update("products/10/"), "Error: HTTP/1.1 500 Internal Server Error", {}},
        {Fault::None, list, "", {}},
    };
    TWooCommerceAPI shop = client();
    for (const auto& c : cases) {
        shop_.setFault(c.fault);
        EXPECT_EQ(c.call(shop), c.result);
        // The last case succeeds and expects an empty lastFailure, so a success clears the failure
        // kept from the call before.
        EXPECT_EQ(shop.lastFailure(), c.failure) << c.result.toStdString();
    }

    sampleshop::Options readOnly;
    readOnly.keyCanWrite = false;
    // A second shop whose key may only read shows the 401 a write gets from a key without write
    // permission, with its own code and message.
    sampleshop::SampleShop readOnlyShop(sampleshop::SampleShop::defaultSeed(), readOnly);
    readOnlyShop.start();
    TWooCommerceAPI withReadOnlyKey(
        {QString::fromStdString(readOnlyShop.baseUrl()), kKey, kSecret});
    EXPECT_EQ(update("products/10/")(withReadOnlyKey), QStringLiteral("Error: Unauthorized /"));
    EXPECT_EQ(withReadOnlyKey.lastFailure(),
              (FailedAnswer{401, "woocommerce_rest_authentication_error",
                            "The API key provided does not have write permissions."}));
}

}  // namespace
}  // namespace norvan::shop
