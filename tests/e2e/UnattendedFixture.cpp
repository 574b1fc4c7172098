/*
 * Drives the whole window against a sample shop and a seeded settings folder, and checks what
 * reaches both sides. SetUp starts the shop and seeds settings; runCycle calls the window's timer
 * handler and then pumps events until both runs have ended. addOrder, productLine and
 * dropProductFile feed the shop and the Products folder. productLine also records in newestLines_
 * the newest stock and price per SKU. expectNothingLostOrDoubled and expectEverythingDelivered
 * compare the shop, the order files, the kept product lines and the waiting files with those
 * records.
 */
#include "UnattendedFixture.h"

#include "automation/UnattendedCycle.h"
#include "common/CodePage.h"
#include "common/TextLines.h"
#include "settings/KeptProductLines.h"
#include "settings/SettingsDatabase.h"
#include "settings/SettingsFiles.h"
#include "support/KeptLines.h"
#include "support/Printers.h"
#include "support/SampleShopSettings.h"
#include "support/SettingsSeed.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

namespace norvan::testing {

// Returns sample-shop options that differ from the defaults only in basicOverPlainHttp being off.
sampleshop::Options UnattendedFixture::plainHttpShop() {
    sampleshop::Options options;
    options.basicOverPlainHttp = false;
    return options;
}

// The shop must be started first, because its base URL goes into the seeded settings row.
void UnattendedFixture::SetUp() {
    shop.start();
    settings::SettingsRow row = sampleShopSettings(QString::fromStdString(shop.baseUrl()), true);
    row.automatic = true;
    row.ordParams = "id;billing.first_name;billing.address_1;total;customer_note;";
    row.itemParams = "sku;quantity;price;";
    seedSettings(folder, row);
}

void UnattendedFixture::runCycle() {
    window().tCheckTimeTimer();
    waitForRuns();
}

// Returns at once when neither run is busy; WaitForMoreEvents blocks until an event comes instead
// of spinning.
void UnattendedFixture::waitForRuns() {
    const automation::UnattendedCycle& cycle = window().cycle();
    while (cycle.orderRunBusy() || cycle.productRunBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void UnattendedFixture::addOrder(long long id) {
    // Copies seeded order 16 as a template, so only its id, number, status and creation dates
    // differ.
    nlohmann::ordered_json order = shop.order(16);
    order["id"] = id;
    order["number"] = std::to_string(id);
    order["status"] = "processing";
    // Newer than the seeded orders: listed before them, newest first.
    order["date_created"] = "2099-01-01T00:00:00";
    order["date_created_gmt"] = "2099-01-01T00:00:00";
    shop.addOrder(order);
}

QStringList UnattendedFixture::orderFiles() const {
    return QDir(folder.filePath("Orders")).entryList({"*.ecom"}, QDir::Files, QDir::Name);
}

std::map<QString, int> UnattendedFixture::orderFileCounts() const {
    std::map<QString, int> counts;
    for (const QString& name : orderFiles()) {
        const QByteArray bytes = folder.readBytes("Orders/" + name);
        // An order file's id runs from its second byte up to the first '&'. For example, "#17&..."
        // has '&' at 3, so mid(1, 2) gives "17".
        ++counts[QString::fromLatin1(bytes.mid(1, bytes.indexOf('&') - 1))];
    }
    return counts;
}

// For example, ("A-1", 7, 700) gives "\"A-1\";7;1;0.5;700;;0".
QString UnattendedFixture::productLine(const std::string& sku, int stock, int regularPrice) {
    NewestLine line{QStringLiteral("\"%1\";%2;1;0.5;%3;;0")
                        .arg(QString::fromStdString(sku))
                        .arg(stock)
                        .arg(regularPrice),
                    stock, QString::number(regularPrice)};
    // A later line for the same SKU replaces the earlier one, so only the newest values are
    // expected.
    newestLines_[sku] = line;
    return line.text;
}

void UnattendedFixture::dropProductFile(const QString& name, const QStringList& lines) const {
    folder.makeFolder("Products");
    folder.writeBytes("Products/" + name, common::encodeAnsi(common::joinLines(lines)));
    folder.setModified("Products/" + name, BoxRecorder::fixedNow().addSecs(-60));
}

QStringList UnattendedFixture::keptProductLines() const {
    const settings::SettingsDatabase database(
        folder.filePath(QString::fromLatin1(settings::kDatabaseFileName)));
    return keptTexts(settings::KeptProductLines(database.connection()));
}

bool UnattendedFixture::inShop(const nlohmann::ordered_json& product,
                               const NewestLine& line) const {
    // The stock is compared as a number, and the price as the text of the number given.
    return product["stock_quantity"] == line.stock &&
           QString::fromStdString(product["regular_price"]) == line.regularPrice;
}

QString UnattendedFixture::waitingProductText() const {
    QString text;
    const QDir products(folder.filePath("Products"));
    for (const QString& name : products.entryList({"*.ecom"}, QDir::Files))
        text += common::decodeAnsi(folder.readBytes("Products/" + name));
    return text;
}

// Checks a cycle's state. Each order file is unique, and every completed order has one. Every
// recorded product is in the shop at its newest values, or that line is still kept in the database
// or waiting in a product file.
void UnattendedFixture::expectNothingLostOrDoubled(const std::vector<long long>& orders) const {
    const std::map<QString, int> files = orderFileCounts();
    for (const auto& [id, count] : files) EXPECT_EQ(count, 1) << "order " << id.toStdString();
    for (const long long id : orders) {
        if (orderStatus(id) == "completed") {
            EXPECT_TRUE(files.contains(QString::number(id))) << "order " << id << " has no file";
        }
    }
    const QStringList kept = keptProductLines();
    const QString waiting = waitingProductText();
    for (const auto& product : shop.products()) {
        const auto line = newestLines_.find(product["sku"]);
        if (line == newestLines_.end()) continue;
        EXPECT_TRUE(inShop(product, line->second) || kept.contains(line->second.text) ||
                    waiting.contains(line->second.text))
            << "lost: " << line->second.text.toStdString();
    }
}

// Checks the final state. Exactly the given orders are completed, with one file each. Every
// recorded product is at its newest values, no product file is left, and no line is kept.
void UnattendedFixture::expectEverythingDelivered(const std::vector<long long>& orders) const {
    std::map<QString, int> expected;
    for (const long long id : orders) {
        expected[QString::number(id)] = 1;
        EXPECT_EQ(orderStatus(id), "completed") << "order " << id;
    }
    EXPECT_EQ(orderFileCounts(), expected);
    for (const auto& product : shop.products()) {
        const auto line = newestLines_.find(product["sku"]);
        if (line != newestLines_.end()) {
            EXPECT_TRUE(inShop(product, line->second)) << line->second.text.toStdString();
        }
    }
    EXPECT_EQ(QDir(folder.filePath("Products")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(keptProductLines(), QStringList());
}

}  // namespace norvan::testing
