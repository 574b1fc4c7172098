// An order's refunds, and which changes of an order move its modification date.
#include "ShopFixture.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace norvan::sampleshop {
namespace {

// The amount goes out as a JSON string with api_refund false; the refusal cases show that a
// numeric amount, or an omitted api_refund, is refused.
const std::string kRefund = R"({"amount":"500","api_refund":false})";

// The shop's clock reads 2026-12-11T14:40:00 until a test moves it.
class ShopRefundsTest : public ShopFixture {
  protected:
    void SetUp() override {
        Options options;
        // The lambda captures the shared counter by value, so a later advanceClock changes what
        // the running shop reads; the atomic lets reads and writes happen without a lock.
        options.clock = [now = now_] {
            return std::chrono::system_clock::time_point(std::chrono::seconds(now->load()));
        };
        startShop(options);
    }

    // Moves only the shop's clock, and nothing sleeps; each fixture gets a fresh now_, so every
    // test starts at 1797000000 seconds.
    void advanceClock(std::chrono::seconds step) { *now_ += step.count(); }

    std::string origin() { return "http:\\/\\/127.0.0.1:" + std::to_string(shop().port()); }

  private:
    std::shared_ptr<std::atomic<long long>> now_ =
        std::make_shared<std::atomic<long long>>(1797000000);
};

// A status change and a refund move it; an address or a status sent unchanged do not.
TEST_F(ShopRefundsTest, OnlyAStatusChangeOrARefundMovesTheOrdersModificationDate) {
    // The seeded date, which the first two changes must leave untouched.
    const std::string seeded = shop().order(16)["date_modified_gmt"];
    const struct {
        std::string method;
        std::string resource;
        std::string body;
        std::string modified;  // the order's modification date after the change
    } changes[] = {
        {"PUT", "orders/16", R"({"billing":{"address_1":"Zand St. 9"}})", seeded},
        {"PUT", "orders/16/", R"({"status":"processing"})", seeded},
        {"PUT", "orders/16", R"({"status":"completed"})", "2026-12-11T14:43:00"},
        {"POST", "orders/16/refunds", kRefund, "2026-12-11T14:44:00"},
    };
    // The clock moves a minute before each change, so a change that moves the date stamps its
    // position in minutes past the start: three minutes for the third change, four for the refund.
    for (const auto& c : changes) {
        advanceClock(std::chrono::minutes(1));
        // Any method other than PUT goes out as POST.
        const auto result = c.method == "PUT" ? put(c.resource, c.body) : post(c.resource, c.body);
        ASSERT_TRUE(result) << c.body;
        // Only an accepted change counts, because a refused one would leave the date alone and
        // hide what the check is about.
        ASSERT_LT(result->status, 300) << result->body;
        const auto order = shop().order(16);
        EXPECT_EQ(order["date_modified"], c.modified) << c.body;
        EXPECT_EQ(order["date_modified_gmt"], c.modified) << c.body;
    }
    const auto order = shop().order(16);
    EXPECT_EQ(order["billing"]["address_1"], "Zand St. 9");
    // The 500 refunded is a part of the total, so the status set by the third change stays.
    EXPECT_EQ(order["status"], "completed");  // a refund of a part keeps the status
}

// Order 15 is refunded twice, first a part and then all the rest, and both refunds are then
// listed.
TEST_F(ShopRefundsTest, ARefundIsAnsweredAndListedOnItsOrderNewestFirst) {
    auto result = post("orders/15/refunds",
                       R"({"amount":"500","reason":"one item returned","api_refund":false})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 201);
    EXPECT_EQ(result->reason, "Created");
    EXPECT_EQ(result->get_header_value("Allow"), "GET, POST");
    // The JSON answer escapes every slash as \/, so the expected links are built from origin()
    // with the same escaping.
    const std::string order = origin() + R"(\/wp-json\/wc\/v3\/orders\/15)";
    // Its id follows the seed's last (20): refunds share the id sequence of posts.
    EXPECT_EQ(
        result->body,
        R"({"id":21,"date_created":"2026-12-11T14:40:00","date_created_gmt":"2026-12-11T14:40:00","amount":"500","reason":"one item returned","refunded_by":1,"refunded_payment":false,"meta_data":[],"line_items":[],"_links":{"self":[{"href":")" +
            order + R"(\/refunds\/21"}],"collection":[{"href":")" + order +
            R"(\/refunds"}],"up":[{"href":")" + order + R"("}]}})");
    // On the order, a refund shows only id, reason and a negative total.
    EXPECT_EQ(shop().order(15)["refunds"].dump(),
              R"([{"id":21,"reason":"one item returned","total":"-500"}])");

    // A refund of all that remains of the total (880000) makes the order refunded.
    advanceClock(std::chrono::seconds(5));
    // 500 plus 879500 is the order's total of 880000, so this refund takes all that remains; the
    // trailing slash also checks that the route takes both forms.
    ASSERT_EQ(post("orders/15/refunds/", R"({"amount":"879500","api_refund":false})")->status, 201);
    EXPECT_EQ(shop().order(15)["status"], "refunded");
    // Five seconds past the start, so the second refund moved the date.
    EXPECT_EQ(shop().order(15)["date_modified_gmt"], "2026-12-11T14:40:05");
    // The newest refund leads the order's list, and a refund sent without a reason gets an empty
    // one.
    EXPECT_EQ(shop().order(15)["refunds"][0].dump(), R"({"id":22,"reason":"","total":"-879500"})");

    result = get("orders/15/refunds");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // X-WP-Total counts both refunds.
    EXPECT_EQ(result->get_header_value("X-WP-Total"), "2");
    const auto listed = bodyOf(result);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["id"], 22);
    EXPECT_EQ(listed[0]["amount"], "879500");
    EXPECT_EQ(listed[1]["reason"], "one item returned");
}

// Each case is refused before anything is stored; 880001 is one over the total of 880000, and
// "five" is no number, yet both get the same 500 answer.
TEST_F(ShopRefundsTest, RefusesRefundsAsTheShopDoesAndLeavesTheOrderAsItWas) {
    const struct {
        std::string method;
        std::string resource;
        std::string body;
        bool withKey;
        int status;
        std::string code;
        std::string message;
    } cases[] = {
        {"POST", "orders/999999/refunds", kRefund, true, 404, "woocommerce_rest_invalid_order_id",
         "Invalid order ID."},
        {"POST", "orders/15/refunds", R"({"amount":500,"api_refund":false})", true, 400,
         "rest_invalid_param", "Invalid parameter(s): amount"},
        {"POST", "orders/15/refunds", R"({"amount":"-5","api_refund":false})", true, 400,
         "woocommerce_rest_invalid_order_refund", "Refund amount must be greater than zero."},
        {"POST", "orders/15/refunds", R"({"amount":"880001","api_refund":false})", true, 500,
         "woocommerce_rest_cannot_create_order_refund", "Invalid refund amount."},
        {"POST", "orders/15/refunds", R"({"amount":"five","api_refund":false})", true, 500,
         "woocommerce_rest_cannot_create_order_refund", "Invalid refund amount."},
        // api_refund is true unless sent false: the payment method is to pay the money back.
        {"POST", "orders/15/refunds", R"({"amount":"500"})", true, 500,
         "woocommerce_rest_cannot_create_order_refund",
         "The payment gateway for this order does not support automatic refunds."},
        {"POST", "orders/15/refunds", kRefund, false, 401, "woocommerce_rest_cannot_create",
         "Sorry, you are not allowed to create resources."},
        {"GET", "orders/15/refunds", "", false, 401, "woocommerce_rest_cannot_view",
         "Sorry, you cannot list resources."},
    };
    // Snapshot that shows no refused request changed order 15 in any field.
    const auto before = shop().order(15);
    for (const auto& c : cases) {
        // withKey false sends no Basic auth, which gives the two 401 cases.
        auto client = this->client(c.withKey);
        const auto result = c.method == "GET"
                                ? client->Get(kApi + c.resource)
                                : client->Post(kApi + c.resource, c.body, "application/json");
        ASSERT_TRUE(result) << c.body;
        EXPECT_EQ(result->status, c.status) << c.body;
        const auto answer = bodyOf(result);
        EXPECT_EQ(answer["code"], c.code) << c.body;
        EXPECT_EQ(answer["message"], c.message) << c.body;
        // The status must appear both as the HTTP status and as data.status in the error body.
        EXPECT_EQ(answer["data"]["status"], c.status) << c.body;
    }
    EXPECT_EQ(shop().order(15), before);
    // No refused refund was recorded, so order 15 still lists none.
    EXPECT_EQ(get("orders/15/refunds")->body, "[]");
    EXPECT_EQ(get("orders/999999/refunds")->body, "[]");  // an unknown order lists none
}

}  // namespace
}  // namespace norvan::sampleshop
