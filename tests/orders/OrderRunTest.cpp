// The order run without a window: against the sample shop, with a window that records.
#include "orders/OrderRun.h"
#include "sample-shop/SampleShop.h"
#include "settings/OrderJournal.h"
#include "settings/SettingsDatabase.h"
#include "shop/CheckWooCommerce.h"
#include "shop/JsonBody.h"
#include "shop/TWooCommerceAPI.h"
#include "support/Printers.h"
#include "support/RecordingRunLog.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <atomic>

namespace norvan::orders {
namespace {

using sampleshop::SampleShop;

// The window of an order run: one log, which the listings write to as well.
struct RecordingWindow : testing::RecordingRunLog<OrderRunWindow> {
    struct OrderList : shop::CheckWindow {
        explicit OrderList(RecordingWindow& window) : window_(window) {}
        void clearLog() override { window_.clearLog(); }
        void appendLog(const QString& line) override { window_.appendLog(line); }
        void processEvents() override { window_.processEvents(); }
        void setBusy(bool busy) override { window_.setBusy(busy); }
        void clearIds() override { window_.orderList.clear(); }
        void appendIds(const QStringList& ids) override { window_.orderList += ids; }
        void setToken(const QString& /*token*/) override {}

      private:
        RecordingWindow& window_;
    };

    void setFacText(const QString& text) override { facText = text; }
    void showOrdersPage() override { ordersPageShown = true; }
    shop::CheckWindow& orderListWindow() override { return listings; }
    void selectOrder(qsizetype index) override { selected = orderList.value(index); }
    void showExtractedOrder(const ExtractedOrder& order) override { shownOrder = order.orderId; }
    void setProgress(qsizetype done, qsizetype total) override { progress = {done, total}; }

    OrderList listings{*this};
    QStringList orderList;
    QString selected;
    QString shownOrder;
    QString facText;
    bool ordersPageShown = false;
    std::pair<qsizetype, qsizetype> progress;
};

class OrderRunTest : public ::testing::Test {
  protected:
    void SetUp() override { shop.start(); }

    OrderRunSettings settings() const {
        return {.connection = {QString::fromStdString(shop.baseUrl()),
                               QString::fromStdString(sampleshop::Options{}.consumerKey),
                               QString::fromStdString(sampleshop::Options{}.consumerSecret), false},
                .orderRes = QStringLiteral("orders/"),
                .statusAz = QStringLiteral("processing"),
                .statusTo = QStringLiteral("completed"),
                .itemTitle = QStringLiteral("line_items"),
                .headFields = {QStringLiteral("id")},
                .itemFields = {QStringLiteral("sku")},
                .appPath = appDir.path() + u'/'};
    }

    OrderRunCounts run() {
        OrderRun orderRun(settings(), window, journal,
                          [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 3, 22)); });
        orderRun.run();
        return orderRun.counts();
    }

    void addOrder(long long id, const char* status = "processing") {
        nlohmann::ordered_json order = shop.order(15);
        order["id"] = id;
        order["status"] = status;
        shop.addOrder(order);
    }
    std::string statusOf(long long id) const { return shop.order(id)["status"]; }
    qsizetype orderFileCount() const {
        return QDir(appDir.filePath("Orders")).entryList(QDir::Files).size();
    }

    SampleShop shop;
    QTemporaryDir appDir;
    settings::SettingsDatabase database{appDir.filePath("EcomDB.s3db")};
    settings::OrderJournal journal{database};
    RecordingWindow window;
};

TEST_F(OrderRunTest, ListsAgainUntilTheSourceStatusIsDrained) {
    // 25 orders wait; the shop answers a listing with ten of them.
    for (long long id = 100; id < 121; ++id) addOrder(id);

    EXPECT_EQ(run(), (OrderRunCounts{.exported = 25}));

    EXPECT_TRUE(window.ordersPageShown);
    EXPECT_EQ(orderFileCount(), 25);
    for (long long id = 100; id < 121; ++id) EXPECT_EQ(statusOf(id), "completed") << id;
    EXPECT_EQ(window.progress, std::make_pair(qsizetype{25}, qsizetype{25}));
    // One log for the run: every listing's lines and every export stay in it, the warning once.
    EXPECT_EQ(window.log.count(QStringLiteral("---BEGIN Check---")), 3);
    EXPECT_EQ(window.log.filter(QStringLiteral("---Warning: Basic authentication")).size(), 1);
    EXPECT_EQ(window.log.filter(QStringLiteral("---Changing status order:")).size(), 25);
}

// The order that cannot be read is logged and skipped; the run goes on with the others. A read the
// shop failed is logged in the client's words.
TEST_F(OrderRunTest, AnOrderThatCannotBeReadIsLoggedAndTheRunGoesOn) {
    const struct {
        sampleshop::Fault fault;
        const char* logged;
    } cases[] = {
        {sampleshop::Fault::Empty200, "Value 'line_items' not found"},  // holds no line items
        {sampleshop::Fault::Status500, "Error: HTTP/1.1 500 Internal Server Error"},
        {sampleshop::Fault::Status503, "Error: HTTP/1.1 503 Service Unavailable"},
    };
    long long orderId = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        addOrder(++orderId);
        const std::string target = "/wp-json/wc/v3/orders/" + std::to_string(orderId) + "/";
        shop.setRequestHook([target, fault = c.fault](const sampleshop::RecordedRequest& request) {
            return request.method == "GET" && request.target == target ? fault
                                                                       : sampleshop::Fault::None;
        });

        EXPECT_EQ(run().failed, 1);

        EXPECT_EQ(statusOf(orderId), "processing");
        EXPECT_TRUE(window.log.contains(QStringLiteral("---Error in order %1: %2")
                                            .arg(orderId)
                                            .arg(QString::fromLatin1(c.logged))))
            << window.log.join('\n').toStdString();
    }
    shop.setRequestHook({});
    for (const long long id : {15, 16, 17, 18}) EXPECT_EQ(statusOf(id), "completed") << id;
}

// Orders whose status change may have gone through, and that the run does not list, are asked
// after: one that left the source status is forgotten, so that a later put-back is a new export.
TEST_F(OrderRunTest, StatusChangesInDoubtAreSettledWithTheShop) {
    for (const auto& [id, status] : std::vector<std::pair<long long, const char*>>{
             {201, "completed"}, {202, "cancelled"}, {203, "on-hold"}, {204, "processing"}}) {
        addOrder(id, status);
        journal.recordWritten(QString::number(id), QStringLiteral("Order_earlier.ecom"), {});
    }
    journal.recordWritten(QStringLiteral("205"), QStringLiteral("Order_earlier.ecom"), {});
    journal.recordStatusChange(QStringLiteral("203"),
                               settings::OrderJournalEntry::StatusChange::NotApplied, {});
    // Order 204 is listed; from its status change on, the shop drops every call about it.
    const std::string order204 = "/wp-json/wc/v3/orders/204/";
    std::atomic<bool> dropping = false;
    shop.setRequestHook([&](const sampleshop::RecordedRequest& request) {
        if (request.target != order204) return sampleshop::Fault::None;
        if (request.method == "PUT") dropping = true;
        return dropping ? sampleshop::Fault::DropConnection : sampleshop::Fault::None;
    });

    run();

    EXPECT_EQ(journal.ordersInDoubt(), QStringList({"204", "205"}));  // 205: the shop has none
    EXPECT_TRUE(journal.find(QStringLiteral("203")));                 // refused: nothing in doubt
    EXPECT_EQ(window.log.mid(window.log.size() - 2),
              QStringList({"---Order 201 is in status completed in the shop: its status change "
                           "went through.",
                           "---Order 202 is in status cancelled in the shop: its status is no "
                           "longer changed."}));
    // Listed: read, its status change sent and asked after once, then left to the next run.
    int callsAbout204 = 0;
    for (const auto& request : shop.requests()) callsAbout204 += request.target == order204;
    EXPECT_EQ(callsAbout204, 3);
}

}  // namespace
}  // namespace norvan::orders
