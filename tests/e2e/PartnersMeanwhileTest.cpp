// The accounting program and the shop act on their own between and during the runs: the
// accounting program takes the order files it reads, the shop's orders keep changing, and a long
// product run goes on. Every order still reaches the accounting program once, and soon.
#include "UnattendedFixture.h"
#include "shop/JsonBody.h"
#include "shop/TWooCommerceAPI.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QPushButton>
#include <atomic>
#include <memory>

namespace norvan::app {
namespace {

using sampleshop::Fault;
using sampleshop::RecordedRequest;

class PartnersMeanwhileTest : public testing::UnattendedFixture {
  protected:
    // The operator, or a plugin of the shop, moves the order to another status.
    void moveInTheShop(long long id, const char* status) {
        const sampleshop::Options keys;
        shop::TWooCommerceAPI client({.baseUrl = QString::fromStdString(shop.baseUrl()),
                                      .user = QString::fromStdString(keys.consumerKey),
                                      .password = QString::fromStdString(keys.consumerSecret),
                                      .oauth1 = true});
        client.setOrderRes(QStringLiteral("orders/%1/").arg(id));
        client.UpdateOrder(shop::JsonBody().add(QStringLiteral("status"), status));
    }

    // The accounting program reads the order files and removes them.
    int takeOrderFiles() {
        int taken = 0;
        for (const QString& name : orderFiles())
            taken += QFile::remove(folder.filePath("Orders/" + name));
        return taken;
    }
};

// What happens between a status change the shop answered with 503 (not applied) and the next
// cycle: the order still has one file, and only its status change is sent.
TEST_F(PartnersMeanwhileTest, AStatusChangeThatFailedIsSentAloneWhateverHappensMeanwhile) {
    const struct {
        const char* meanwhile;
        bool filesTaken;
        bool otherWork;  // the order moved away and back, which moves its modification date
    } cases[] = {{"files taken", true, false}, {"other work", false, true}, {"both", true, true}};
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.meanwhile);
        const long long id = 300 + i;
        addOrder(id);
        const std::string change = "/wp-json/wc/v3/orders/" + std::to_string(id) + "/";
        shop.setRequestHook([change](const RecordedRequest& request) {
            return request.method == "PUT" && request.target == change ? Fault::Status503
                                                                       : Fault::None;
        });
        if (i == 0)
            startWindow();
        else
            window().tCheckTimeTimer();
        waitForRuns();
        shop.setRequestHook({});
        ASSERT_EQ(orderStatus(id), "processing");
        const int files = static_cast<int>(orderFiles().size());
        ASSERT_GE(files, 1);

        if (c.filesTaken) {
            EXPECT_EQ(takeOrderFiles(), files);
        }
        if (c.otherWork) {
            moveInTheShop(id, "on-hold");
            moveInTheShop(id, "processing");
        }
        runCycle();

        EXPECT_EQ(orderStatus(id), "completed");
        EXPECT_EQ(static_cast<int>(orderFiles().size()), c.filesTaken ? 0 : files);
    }
    EXPECT_TRUE(boxes.errors().empty());
}

// The change went through but its answer was lost: the shop is asked at once, so that the order
// put back later is exported again, as the operator meant.
TEST_F(PartnersMeanwhileTest, AnOrderPutBackAfterAStatusChangeWhoseAnswerWasLostIsExportedAgain) {
    shop.setRequestHook([](const RecordedRequest& request) {
        return request.method == "PUT" && request.target == "/wp-json/wc/v3/orders/16/"
                   ? Fault::TruncatedBody
                   : Fault::None;
    });
    startWindow();
    waitForRuns();
    shop.setRequestHook({});
    EXPECT_EQ(orderStatus(16), "completed");

    moveInTheShop(16, "processing");
    runCycle();

    EXPECT_EQ(orderFileCounts().at("16"), 2);
    EXPECT_EQ(orderStatus(16), "completed");
}

// A product run far longer than one step of the product file: the window is shown before any
// run starts, the file is taken a step at a time as its lines are sent, and an order that comes
// in while the run goes on is moved at the next tick, long before the run ends.
TEST_F(PartnersMeanwhileTest, OrdersAreMovedAtEveryTickWhileALongProductRunGoesOn) {
    folder.writeBytes("SetManifest.ini", "[Setting]\r\nBatch=1\r\n");
    QStringList lines;
    for (int line = 0; line < 20050; ++line)
        lines.append(QStringLiteral("X-%1;1;1;0.5;1000;;0").arg(line));
    dropProductFile(QStringLiteral("P_1.ecom"), lines);

    struct Seen {
        std::atomic<int> lookups = 0;
        std::atomic<bool> fileLeftWhileSending = false;
        std::atomic<bool> orderMovedBeforeTheLastLookup = false;
    };
    const auto seen = std::make_shared<Seen>();
    const QString productFile = folder.filePath("Products/P_1.ecom");
    shop.setRequestHook([this, seen, productFile](const RecordedRequest& request) {
        if (request.method != "GET" || request.target.find("/products?") == std::string::npos)
            return Fault::None;
        const int lookup = ++seen->lookups;
        if (lookup == 3) {
            // The second step of the file is taken only once the first one's lines are sent.
            seen->fileLeftWhileSending = QFile::exists(productFile);
            addOrder(400);
            QMetaObject::invokeMethod(
                &window(), [this] { window().tCheckTimeTimer(); }, Qt::QueuedConnection);
        }
        if (lookup == 201) seen->orderMovedBeforeTheLastLookup = orderStatus(400) == "completed";
        return Fault::None;
    });

    startWindow();
    EXPECT_TRUE(shop.requests().empty());  // made and ready to show: no run has started
    window().show();
    waitForRuns();
    shop.setRequestHook({});

    EXPECT_EQ(seen->lookups, 201);
    EXPECT_TRUE(seen->fileLeftWhileSending);
    EXPECT_TRUE(seen->orderMovedBeforeTheLastLookup);
    EXPECT_FALSE(QFile::exists(productFile));
    expectEverythingDelivered({15, 16, 17, 18, 400});
}

// A product run whose worker hands it over while the order run lets the window's events run (its
// listing, its status changes) waits for the order run to end: the orders never wait for it.
TEST_F(PartnersMeanwhileTest, AProductRunHandedOverDuringAnOrderRunWaitsForIt) {
    startWindow();
    waitForRuns();
    dropProductFile(QStringLiteral("P_1.ecom"), {productLine("A-1", 7, 700)});
    for (long long id = 500; id < 505; ++id) addOrder(id);
    const auto ordersDoneAtFirstProductCall = std::make_shared<std::atomic<int>>(-1);
    shop.setRequestHook([this, ordersDoneAtFirstProductCall](const RecordedRequest& request) {
        if (request.target.starts_with("/wp-json/wc/v3/orders?")) {
            QMetaObject::invokeMethod(
                &window(), [this] { window().btnThreadPut->click(); }, Qt::QueuedConnection);
        } else if (request.target.find("/products") != std::string::npos) {
            int done = 0;
            for (long long id = 500; id < 505; ++id) done += orderStatus(id) == "completed";
            int unset = -1;
            ordersDoneAtFirstProductCall->compare_exchange_strong(unset, done);
        }
        return Fault::None;
    });

    window().btnThreadGet->click();
    waitForRuns();
    shop.setRequestHook({});

    EXPECT_EQ(*ordersDoneAtFirstProductCall, 5);
    expectEverythingDelivered({15, 16, 17, 18, 500, 501, 502, 503, 504});
}

}  // namespace
}  // namespace norvan::app
