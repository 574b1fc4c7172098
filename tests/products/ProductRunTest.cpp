/*
 * Tests the product run, which reads semicolon-separated product lines, looks each SKU up in a
 * sample shop over its REST API and writes the found product, either line by line (a GET then a
 * PUT for each line) or in batches (one lookup for many SKUs, then one batch POST per route).
 * ProductRunFixture builds each run over a temporary settings database, a RecordingWindow that
 * captures log, progress, status and busy state, and a pause callback that records backoff
 * durations instead of sleeping. ProductRunAgainstShop seeds a fresh SampleShop, points the run's
 * base URL at it, and reads back the requests the shop recorded and the products it holds. Lines
 * that fail in transit stay in the kept-lines table of the database, so a later run call over the
 * same fixture sends them first.
 */
#include "RecordingWindow.h"
#include "common/Error.h"
#include "products/ProductIntake.h"
#include "products/ProductLookup.h"
#include "products/ProductRun.h"
#include "settings/SettingsDatabase.h"
#include "support/KeptLines.h"
#include "tools/sample-shop/SampleShop.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <array>
#include <map>

namespace norvan::products {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using sampleshop::Fault;
using sampleshop::RecordedRequest;
using sampleshop::SampleShop;

// Builds a simple product as the shop would hold it. A tracked stock starts at 5 and an untracked
// one at null, so a stock still at 5 after a run shows that no line touched the product.
json shopProduct(long long id, const std::string& sku, bool stockTracked = true) {
    return {{"id", id},
            {"name", "Product " + sku},
            {"sku", sku},
            {"type", "simple"},
            {"status", "publish"},
            {"price", "100"},
            {"regular_price", "100"},
            {"sale_price", ""},
            {"tax_status", "taxable"},
            {"weight", "1"},
            {"manage_stock", stockTracked},
            {"stock_quantity", stockTracked ? json(5) : json(nullptr)},
            {"stock_status", "instock"}};
}

// Starts from a simple product and empties regular_price, because a variable product takes its
// price from its variations. The variation ids go in "variations".
json variableProduct(long long id, const std::string& sku, std::vector<long long> variations) {
    json product = shopProduct(id, sku);
    product["type"] = "variable";
    product["regular_price"] = "";
    product["variations"] = variations;
    return product;
}

// A variation managing its own stock, or using its product's.
json variationOf(long long parentId, long long id, const std::string& sku, bool ownStock = true) {
    // A variation reuses the simple product's fields. With ownStock false, manage_stock is false
    // and stock_quantity is null, as for an untracked simple product.
    json variation = shopProduct(id, sku, ownStock);
    variation["type"] = "variation";
    variation["parent_id"] = parentId;
    // Sets price and regular_price in one chained assignment. The shop derives the parent's price
    // from these values in VariationsAreWrittenThroughTheirProduct.
    variation["price"] = variation["regular_price"] = "100000";
    return variation;
}

// A product run over kept lines in a settings database of its own; pauses are recorded, not
// waited for.
class ProductRunFixture : public ::testing::Test {
  protected:
    // Builds a new ProductRun for each call, so the counts cover that call alone. settings_,
    // window_ and kept_ live on in the fixture, which is how a second call stands for "the next
    // run" and finds the lines the first one kept.
    ProductRunCounts run(const QStringList& lines, const QStringList& notes = {},
                         const TakeMoreLines& takeMore = {}) {
        // The pause callback only appends the requested duration. Retries therefore run without
        // delay, and tests compare pauses_ to learn how often a request was tried again.
        ProductRun productRun(settings_, window_, kept_,
                              [this](auto pause) { pauses_.push_back(pause); });
        productRun.run(lines, notes, takeMore);
        return productRun.counts();
    }
    // Takes the steps in turn, each as the lines of a file of its own, noting each step; false
    // once the last is taken.
    TakeMoreLines steps(const QList<QStringList>& lines, const std::function<void()>& onStep) {
        // The lambda is mutable so that "taken" counts across calls. onStep runs before the end
        // check, so the final call, which returns false, is still noted. With two steps, onStep
        // fires three times.
        return [this, lines, onStep, taken = qsizetype{0}](QStringList& notes) mutable {
            onStep();
            if (taken == lines.size()) return false;
            // Stores the step's lines in the kept table the way a file would, before the run reads
            // them. The note "---step N" then goes into the run's log, where
            // LinesTakenAsTheRunGoesFollowTheKeptOnesInTheirOrder looks for it.
            keepAsAFile(lines.at(taken++));
            notes.append(QStringLiteral("---step %1").arg(taken));
            return true;
        };
    }
    // Reads the kept table back as line texts, in the order the table returns them.
    QStringList keptLines() const { return testing::keptTexts(kept_); }
    // Keeps the lines as a product file of their own would.
    void keepAsAFile(const QStringList& lines) {
        // A default ProductLineSource marks the lines as coming from a file. keepProductLines then
        // stores them in kept_ as any file's lines would be stored.
        settings::ProductLineSource source;
        keepProductLines(kept_, lines, source);
    }

    // Members are built in declaration order, so dir_ must come before database_, whose path lies
    // inside it, and database_ before kept_, which uses its connection.
    QTemporaryDir dir_;
    settings::SettingsDatabase database_{dir_.path() + "/EcomDB.s3db"};
    settings::KeptProductLines kept_{database_.connection()};
    // Defaults shared by every test. Tests in ProductRunAgainstShop replace baseUrl through seed
    // and set batches, skipUnchanged or addProducts before running.
    ProductRunSettings settings_{
        .connection = {.baseUrl = "http://127.0.0.1:9/wp-json/wc/v3/",
                       .user = "ck_4f1c2d0b8e7a6950c3b2a1d0e9f8a7b6c5d4e3f2",
                       .password = "cs_9a8b7c6d5e4f30211f2e3d4c5b6a79881a2b3c4d",
                       .oauth1 = false},
        .productRes = "products/",
        .addProducts = false};
    // Records what the run showed: log lines, status text, row values, progress pairs, pump count
    // and busy changes. A test can also set onPump to act on each pump.
    RecordingWindow window_;
    // One entry for each pause the run asked for, in order.
    std::vector<std::chrono::milliseconds> pauses_;
};

class ProductRunAgainstShop : public ProductRunFixture {
  protected:
    // Starts a shop holding the products and points the run at it.
    SampleShop& seed(std::vector<json> products, sampleshop::Options options = {}) {
        // Assigning a new shop destroys the old one. Tests that loop over kModes call seed on each
        // pass so that each way of sending starts from the same products and an empty request
        // record.
        shop_ = std::make_unique<SampleShop>(
            json{{"products", products}, {"orders", json::array()}}, std::move(options));
        shop_->start();
        // Without this the run would keep the URL of the fixture or of the previous shop.
        settings_.connection.baseUrl = QString::fromStdString(shop_->baseUrl());
        return *shop_;
    }

    // Method and target of every request that reached the shop, e.g. "PUT /wp-json/wc/v3/x".
    std::vector<std::string> wire() const { return wireOf(*shop_); }
    // Static so that it can read any shop's record, not only shop_.
    static std::vector<std::string> wireOf(const SampleShop& shop) {
        std::vector<std::string> calls;
        for (const RecordedRequest& request : shop.requests())
            calls.push_back(request.method + ' ' + request.target);
        return calls;
    }
    // Bodies of the PUT requests alone, in the order the shop received them. GET requests carry no
    // body worth comparing.
    std::vector<std::string> putBodies() const {
        std::vector<std::string> bodies;
        for (const RecordedRequest& request : shop_->requests())
            if (request.method == "PUT") bodies.push_back(request.body);
        return bodies;
    }

    // Filters wire() down to writes made by PUT. Batch calls use POST and never appear here.
    std::vector<std::string> puts() const {
        std::vector<std::string> calls;
        for (const std::string& call : wire())
            if (call.starts_with("PUT")) calls.push_back(call);
        return calls;
    }

    // In both ways of sending, each line updates its product (the stocks in the products' order)
    // with the requests given for the way, and the bodies keep the shop's spelling of the SKU.
    void expectEachUpdatedInTheShopsSpelling(const std::vector<json>& products,
                                             const QStringList& lines,
                                             const std::vector<std::string> (&wires)[2],
                                             const std::vector<int>& stocks);

    // Stays null until seed is called. The helpers above dereference it, so each test against the
    // shop seeds first.
    std::unique_ptr<SampleShop> shop_;
};

// One way of sending. The bool doubles as an index into two-element arrays of expected requests.
struct SendingMode {
    bool batches;
    const char* name;
};
// Line by line comes first, so wires[false] is index 0 and wires[true] is index 1.
const SendingMode kModes[] = {{false, "line by line"}, {true, "in batches"}};

void ProductRunAgainstShop::expectEachUpdatedInTheShopsSpelling(
    const std::vector<json>& products, const QStringList& lines,
    const std::vector<std::string> (&wires)[2], const std::vector<int>& stocks) {
    // Each mode gets its own shop from seed. settings_.batches is set after seed and before run,
    // because run reads the settings when it builds the ProductRun.
    for (const SendingMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        seed(products);
        settings_.batches = mode.batches;

        // Every line is expected to update one product, so the updated count is the number of
        // expected stocks and every other count is zero.
        EXPECT_EQ(run(lines), ProductRunCounts{.updated = static_cast<qsizetype>(stocks.size())});

        EXPECT_EQ(wire(), wires[mode.batches]);
        std::string bodies;
        // Joins the bodies of all requests, GETs included, so one search finds the SKU whichever
        // request carried it: a PUT per product, or a single batch POST.
        for (const RecordedRequest& request : shop_->requests()) bodies += request.body;
        for (std::size_t i = 0; i < products.size(); ++i) {
            const long long id = products[i]["id"];
            EXPECT_EQ(shop_->product(id)["sku"], products[i]["sku"]) << id;
            EXPECT_EQ(shop_->product(id)["stock_quantity"], stocks[i]) << id;
            // The text searched for is "sku":"<spelling the shop holds>", followed by a comma.
            // Finding it shows that the run wrote back the shop's spelling and not the line's.
            const std::string sku = "\"sku\":\"" + products[i]["sku"].get<std::string>() + "\",";
            EXPECT_NE(bodies.find(sku), std::string::npos) << id;
        }
    }
}

// Log lines that open and close every run that logs, and the line that follows each product the
// shop accepted.
const QString kBegin = QStringLiteral("---BEGIN Update Product---");
const QString kEnd = QStringLiteral("---END Update Product---");
const QString kUpdated = QStringLiteral("---Product update successfully /201 update product.");

TEST_F(ProductRunAgainstShop, UpdatesEachProductFoundBySku) {
    // The second product has an untracked stock (manage_stock false, stock null), so the test can
    // check that an untracked line stays untracked.
    seed({shopProduct(101, "A-100"), shopProduct(102, "A-101", false)});

    // Fields in order: SKU, stock, manage stock, weight, regular price, sale price, tax flag.
    // "true" and "0" set manage_stock, and a tax flag of 1 turns into tax_status "none", as the
    // second body shows. The first line's eighth field, "Blue", sends nothing extra.
    run({"A-100;12;true;0.5;150000;;0;Blue", "A-101;5;0;1.2;90000;85000;1"});

    EXPECT_EQ(window_.log, QStringList({kBegin, "---Create JSON  /Product id: 101", kUpdated,
                                        "---Create JSON  /Product id: 102", kUpdated, kEnd}));
    EXPECT_EQ(wire(),
              std::vector<std::string>(
                  {"GET /wp-json/wc/v3/products?sku=A-100", "PUT /wp-json/wc/v3/products/101/",
                   "GET /wp-json/wc/v3/products?sku=A-101", "PUT /wp-json/wc/v3/products/102/"}));
    // Bodies hold only the fields a line sets. An untracked stock goes out as a null
    // stock_quantity with manage_stock false, and an empty sale price as "".
    EXPECT_EQ(
        putBodies(),
        std::vector<std::string>(
            {R"({"sku":"A-100","stock_quantity":12,"manage_stock":true,"tax_status":"taxable","weight":"0.5","regular_price":"150000","sale_price":""})",
             R"({"sku":"A-101","stock_quantity":null,"manage_stock":false,"tax_status":"none","weight":"1.2","regular_price":"90000","sale_price":"85000"})"}));

    const json tracked = shop_->product(101);
    EXPECT_EQ(tracked["stock_quantity"], 12);
    EXPECT_EQ(tracked["manage_stock"], true);
    // An untracked stock must not turn into a tracked stock of 0, out of stock.
    const json untracked = shop_->product(102);
    EXPECT_EQ(untracked["manage_stock"], false);
    EXPECT_EQ(untracked["stock_status"], "instock");

    // The status and the row show the last line handled. Progress starts at {0, 2} and moves one
    // step per line, and the window pumps once per line.
    EXPECT_EQ(window_.statusText, QStringLiteral("SKU: A-101"));
    EXPECT_EQ(window_.rows.value(QStringLiteral("sku")), QStringLiteral("A-101"));
    EXPECT_EQ(window_.progress,
              (std::vector<std::pair<qsizetype, qsizetype>>{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(window_.pumps, 2);
    // The run marks the window busy at the start and clears it at the end, exactly once each.
    EXPECT_EQ(window_.busyHistory, (std::vector<bool>{true, false}));
}

TEST_F(ProductRunAgainstShop, IncompleteLineIsLoggedAndTheOthersAreSent) {
    seed({shopProduct(1, "A-1"), shopProduct(2, "A-2"), shopProduct(4, "A-4"),
          shopProduct(5, "A-5")});

    // The third line has only four fields, so reading its later fields fails. The line is logged
    // and skipped, and the lines after it are still sent.
    run({"A-1;1;1;0;10;;0", "A-2;2;1;0;10;;0", "A-3;3;1;0", "A-4;4;1;0;10;;0", "A-5;5;1;0;10;;0"});

    // Index 5 comes after the opening line and two entries each for A-1 and A-2. The line number
    // in the message counts from 1, and the index in parentheses is the one the parser reached.
    EXPECT_EQ(window_.log.at(5),
              QStringLiteral("---Error in product line 3: List index out of bounds (6)"));
    EXPECT_EQ(puts(), std::vector<std::string>(
                          {"PUT /wp-json/wc/v3/products/1/", "PUT /wp-json/wc/v3/products/2/",
                           "PUT /wp-json/wc/v3/products/4/", "PUT /wp-json/wc/v3/products/5/"}));
    // One opening line, four products with two entries each, one error and the closing line.
    EXPECT_EQ(window_.log.size(), 1 + 4 * 2 + 1 + 1);
    EXPECT_EQ(window_.log.last(), kEnd);
    // The pump also runs for the line that failed, so there are five pumps for five lines.
    EXPECT_EQ(window_.pumps, 5);
}

TEST_F(ProductRunAgainstShop, LinesTheShopCannotTakeAreLoggedWithTheirReason) {
    seed({shopProduct(1, "A-1"), shopProduct(2, "A-2")});

    // In order: a SKU the shop lacks, a stock that is not whole, an empty stock, a line of blanks,
    // and a valid line. Only the last changes the shop.
    const ProductRunCounts counts = run(
        {"NO-SUCH;1;1;0;10;;0", "A-1;12.5;1;0;10;;0", "A-2;;1;0;10;;0", "   ", "A-1;7;1;0;10;;0"});

    EXPECT_EQ(window_.log,
              QStringList({kBegin, "---Product not found /SKU: NO-SUCH",
                           "---Error in product line 2: '12.5' is not a valid integer value",
                           "---Error in product line 3: '' is not a valid integer value",
                           "---Error in product line 4: List index out of bounds (0)",
                           "---Create JSON  /Product id: 1", kUpdated, kEnd}));
    EXPECT_EQ(shop_->product(1)["stock_quantity"], 7);
    // Not found and refused are counted apart. The blank line counts as refused, like the two
    // lines with a bad stock: 3 in all.
    EXPECT_EQ(counts, (ProductRunCounts{.updated = 1, .notFound = 1, .refused = 3}));
}

TEST_F(ProductRunAgainstShop, SkuIsOneQueryValueWhateverItHolds) {
    // Decoys: what a SKU would turn into if sent raw ("+" read as a blank, "&" ending the value).
    seed({shopProduct(11, "A 1"), shopProduct(12, "B"), shopProduct(21, "A+1"),
          shopProduct(22, "B&2"), shopProduct(23, "C 3#x")});

    // The third SKU is in double quotes. The quotes are dropped and the blank and "#" inside are
    // kept, as its encoded lookup shows.
    run({"A+1;1;1;0;10;;0", "B&2;2;1;0;10;;0", "\"C 3#x\";3;1;0;10;;0"});

    // Each SKU goes out as one percent-encoded value: "+" as %2B, "&" as %26, a blank as %20 and
    // "#" as %23.
    EXPECT_EQ(
        wire(),
        std::vector<std::string>(
            {"GET /wp-json/wc/v3/products?sku=A%2B1", "PUT /wp-json/wc/v3/products/21/",
             "GET /wp-json/wc/v3/products?sku=B%262", "PUT /wp-json/wc/v3/products/22/",
             "GET /wp-json/wc/v3/products?sku=C%203%23x", "PUT /wp-json/wc/v3/products/23/"}));
    EXPECT_EQ(shop_->product(11)["stock_quantity"], 5);
    EXPECT_EQ(shop_->product(12)["stock_quantity"], 5);
}

const QString kKept = QStringLiteral("---Kept for the next run /SKU: ");

TEST_F(ProductRunAgainstShop, LinesThatFailInTransitAreKeptAndSentFirstByTheNextRun) {
    const struct {
        Fault fault;
        // Requests answered before the fault. Count the calls made: A-1 lookup (1), A-1 update
        // (2), A-2 lookup (3), A-2 update (4). So 2 lets the A-2 lookup fail and 3 lets the A-2
        // update fail.
        int after;  // answers before the fault: 2 fails A-2's lookup, 3 its update
        const char* failure;
    } cases[] = {
        {Fault::Status500, 2, "---Response error: Error: HTTP/1.1 500 Internal Server Error"},
        {Fault::Status503, 3, "---Error to update product: Error: HTTP/1.1 503 Service"},
        {Fault::Status429, 2, "---Response error: Error: Too Many Requests /"},
        {Fault::DropConnection, 3, "---Error to update product: Error: REST request failed: "},
        {Fault::NonJson200, 3, "---Error to update product: Error: The shop's answer (200 OK)"},
        // A maintenance or cache page in front of the shop answers the lookup.
        {Fault::NonJson200, 2, "---Response error: Error: The shop's answer is not JSON."},
    };
    for (const auto& c : cases) {
        seed({shopProduct(1, "A-1"), shopProduct(2, "A-2"), shopProduct(3, "A-3")});
        // The fault holds for every request after the first c.after answers, so each retry fails
        // as well and the line ends up kept.
        shop_->setFault(c.fault, {}, c.after);
        // Clears the pauses left by the previous case, so that the check below sees this case
        // alone.
        pauses_.clear();

        const ProductRunCounts counts = run({"A-1;11;1;0;10;;0", "A-2;12;1;0;10;;0"});

        // Opening line, A-1's two entries, the failure, the kept notice and the closing line. When
        // the update fails, A-2's "Create JSON" line comes before the failure, which adds one
        // entry.
        ASSERT_EQ(window_.log.size(), 1 + 2 + 1 + 1 + 1 + (c.after == 3 ? 1 : 0)) << c.failure;
        EXPECT_TRUE(window_.log.at(window_.log.size() - 3).startsWith(c.failure))
            << window_.log.join('\n').toStdString();
        EXPECT_EQ(window_.log.at(window_.log.size() - 2), kKept + "A-2");
        // A request failing in transit is tried three times, with pauses of 1 s and then 2 s
        // between tries.
        EXPECT_EQ(pauses_, (std::vector<std::chrono::milliseconds>{1000ms, 2000ms}));
        EXPECT_EQ(keptLines(), QStringList{"A-2;12;1;0;10;;0"});
        // A-1 was updated before the fault. A-2 is kept and not counted as refused, because the
        // shop never judged it.
        EXPECT_EQ(counts, (ProductRunCounts{.updated = 1, .kept = 1})) << c.failure;

        // The shop is back: the kept line goes first, then the new one.
        shop_->setFault(Fault::None);
        // Clears the record so that puts() below shows the second run alone.
        shop_->clearRequests();
        run({"A-3;13;1;0;10;;0"});
        // The kept A-2 goes out before A-3, the run's own line, and the kept table is left empty.
        EXPECT_EQ(puts(), std::vector<std::string>({"PUT /wp-json/wc/v3/products/2/",
                                                    "PUT /wp-json/wc/v3/products/3/"}));
        EXPECT_EQ(shop_->product(2)["stock_quantity"], 12);
        EXPECT_TRUE(keptLines().isEmpty());
    }
}

TEST_F(ProductRunAgainstShop, ThreeLinesInARowFailingInTransitStopTheRun) {
    seed({shopProduct(1, "A-1"), shopProduct(2, "A-2")});
    // With the shop stopped, every request fails in transit.
    shop_->stop();
    const QStringList lines = {"A-1;1;1;0;10;;0", "A-2;2;1;0;10;;0", "A-3;3;1;0;10;;0",
                               "A-4;4;1;0;10;;0", "A-5;5;1;0;10;;0"};

    const ProductRunCounts counts = run(lines);

    EXPECT_EQ(counts, ProductRunCounts{.kept = 5});
    ASSERT_EQ(window_.log.size(), 1 + 3 * 2 + 1 + 1);
    for (int line = 0; line < 3; ++line) {
        EXPECT_TRUE(
            window_.log.at(1 + 2 * line)
                .startsWith(QStringLiteral("---Response error: Error: REST request failed: ")))
            << window_.log.at(1 + 2 * line).toStdString();
        // Entries for line n sit at 1 + 2n and 2 + 2n, after the opening line.
        EXPECT_EQ(window_.log.at(2 + 2 * line), kKept + "A-" + QString::number(line + 1));
    }
    // After three lines in a row fail in transit, the run stops sending. The 2 counts the lines it
    // keeps without trying them.
    EXPECT_EQ(
        window_.log.at(7),
        QStringLiteral("---The shop does not answer: 2 more product lines kept for the next run"));
    EXPECT_EQ(window_.log.last(), kEnd);
    // Each of the three tried lines pauses twice between its three tries, and the untried lines
    // add none.
    EXPECT_EQ(pauses_.size(), 3u * 2);
    // All five lines are kept, in their order: three because they failed and two because the run
    // stopped.
    EXPECT_EQ(keptLines(), lines);
    EXPECT_EQ(window_.busyHistory, (std::vector<bool>{true, false}));
}

TEST_F(ProductRunAgainstShop, LinesForAShopThatMovedAreKeptAndTheAddressNamed) {
    seed({shopProduct(1, "A-1")});
    // The shop answers with a permanent redirect, which the run does not follow.
    shop_->redirectTo("https://shop.example");

    run({"A-1;1;1;0;10;;0"});

    // The log names the new location and keeps the line. There is no stop message, because a
    // single failed line does not stop the run.
    EXPECT_EQ(window_.log,
              (QStringList{kBegin, "---Response error: Error: Moved Permanently / (unsuccessful).",
                           "---The shop moved to: "
                           "https://shop.example/wp-json/wc/v3/products?sku=A-1",
                           kKept + "A-1", kEnd}));
    EXPECT_EQ(keptLines(), QStringList{"A-1;1;1;0;10;;0"});
}

TEST_F(ProductRunAgainstShop, ARunCutShortLosesNoLine) {
    seed({shopProduct(1, "A-1"), shopProduct(2, "A-2"), shopProduct(3, "A-3")});
    // Throws from the second pump, after the first line has been handled, so the run ends by
    // exception partway through the list.
    window_.onPump = [this] {
        if (window_.pumps == 2) throw std::runtime_error("killed");
    };
    EXPECT_THROW(run({"A-1;11;1;0;10;;0", "A-2;12;1;0;10;;0", "A-3;13;1;0;10;;0"}),
                 std::runtime_error);
    // A-1 is gone from the table while A-2 and A-3 remain, so a run cut short leaves every line it
    // has not finished in the kept table.
    EXPECT_EQ(keptLines(), QStringList({"A-2;12;1;0;10;;0", "A-3;13;1;0;10;;0"}));

    window_.onPump = nullptr;
    // An empty list still sends the kept lines. The run cut short sent A-1, this one sends A-2 and
    // A-3, and the stocks of 11, 12 and 13 prove it.
    run({});
    for (const long long id : {1, 2, 3}) EXPECT_EQ(shop_->product(id)["stock_quantity"], 10 + id);
    EXPECT_TRUE(keptLines().isEmpty());
}

TEST_F(ProductRunAgainstShop, ANewerLineForASkuReplacesTheKeptOne) {
    seed({shopProduct(1, "A-1"), shopProduct(2, "A-2")});
    // The kept table holds A-1 and A-2 in that order, then a newer line for the same SKU in lower
    // case.
    keepAsAFile({"A-1;1;1;0;10;;0", "A-2;2;1;0;10;;0"});  // left by a failed run
    keepAsAFile({"a-1;9;1;0;10;;0"});                     // a newer product file

    // The list still shows the older line: it is not sent after the newer one.
    run({"A-1;1;1;0;10;;0"});

    // Only two writes go out: A-2 and the newer A-1 line with stock 9. Neither the older kept A-1
    // nor the list's copy of it is sent, and A-2 goes first because A-1 now sits where the newer
    // file put it.
    EXPECT_EQ(putBodies().size(), 2u);
    EXPECT_EQ(puts(), std::vector<std::string>(
                          {"PUT /wp-json/wc/v3/products/2/", "PUT /wp-json/wc/v3/products/1/"}));
    EXPECT_EQ(shop_->product(1)["stock_quantity"], 9);
}

TEST_F(ProductRunAgainstShop, LinesWithoutSkuOrWhoseSkuTheShopDoesNotHoldChangeNoProduct) {
    // B-2 exists so that a SKU list joined by a comma would find it if sent unescaped. Its stock
    // staying at 5 shows that it was not found that way.
    seed({shopProduct(1, "A-1"), shopProduct(2, "B-2")});

    // "A-1,B-2" is two SKUs to the shop and "0" none; "a-1" is A-1 in another letter case.
    const ProductRunCounts counts = run({";5;1;0;10;;0", "\"\";5;1;0;10;;0", "A-1,B-2;5;1;0;10;;0",
                                         "0;5;1;0;10;;0", "a-1;7;1;0;10;;0"});

    // An empty SKU, bare or in quotes, is refused before any request. "A-1,B-2" and "0" are looked
    // up and not found, and "a-1" finds A-1 because the shop's lookup ignores letter case.
    EXPECT_EQ(window_.log,
              QStringList({kBegin, "---Error in product line 1: The line has no SKU.",
                           "---Error in product line 2: The line has no SKU.",
                           "---Product not found /SKU: A-1,B-2", "---Product not found /SKU: 0",
                           "---Create JSON  /Product id: 1", kUpdated, kEnd}));
    EXPECT_EQ(wire(),
              std::vector<std::string>(
                  {"GET /wp-json/wc/v3/products?sku=A-1%2CB-2", "GET /wp-json/wc/v3/products?sku=0",
                   "GET /wp-json/wc/v3/products?sku=a-1", "PUT /wp-json/wc/v3/products/1/"}));
    EXPECT_EQ(shop_->product(1)["stock_quantity"], 7);
    EXPECT_EQ(shop_->product(2)["stock_quantity"], 5);
    EXPECT_TRUE(keptLines().isEmpty());  // refused lines are not kept
    // Not-found lines are counted but, like refused ones, not kept.
    EXPECT_EQ(counts, (ProductRunCounts{.updated = 1, .notFound = 2, .refused = 2}));
}

TEST_F(ProductRunAgainstShop, RefusedUpdateIsLoggedWithTheShopsAnswer) {
    // The product is deleted in the shop between its lookup and its update.
    seed({shopProduct(1, "A-1"), shopProduct(3, "A-3")});
    // Removes product 1 as its PUT arrives. The lookup has already found it, so the shop refuses
    // the update.
    shop_->setRequestHook([this](const RecordedRequest& request) {
        if (request.method == "PUT" && request.target.ends_with("/products/1/"))
            shop_->removeProduct(1);
        return Fault::None;
    });

    const ProductRunCounts counts = run({"A-1;1;1;0;10;;0", "A-3;3;1;0;10;;0"});

    // A refusal logs the shop's message on its own line and moves on to the next line, with no
    // retry and no kept line.
    EXPECT_EQ(window_.log, QStringList({kBegin, "---Create JSON  /Product id: 1",
                                        "---Error to update product: Error: Bad Request /",
                                        "---The shop says: Invalid ID.",
                                        "---Create JSON  /Product id: 3", kUpdated, kEnd}));
    EXPECT_EQ(counts, (ProductRunCounts{.updated = 1, .refused = 1}));
    EXPECT_TRUE(keptLines().isEmpty());
}

TEST_F(ProductRunAgainstShop, AddPostsTheFoundProductToTheProductResource) {
    seed({shopProduct(1, "A-1")});
    // With addProducts set, the found product is POSTed to the product resource instead of being
    // updated in place.
    settings_.addProducts = true;

    run({"A-1;1;1;0;10;;0"});

    // The shop refuses the POST because the SKU is already taken by the product that was found.
    // The log carries its reason, and no "updated" line follows.
    EXPECT_EQ(wire(), std::vector<std::string>({"GET /wp-json/wc/v3/products?sku=A-1",
                                                "POST /wp-json/wc/v3/products/"}));
    // The SKU is taken by the product that was found.
    EXPECT_EQ(window_.log, QStringList({kBegin, "---Create JSON  /Product id: 1",
                                        "---Error to create product: Error: Bad Request /",
                                        "---The shop says: Invalid or duplicated SKU.", kEnd}));
}

// Added products are new to the shop: with "leave unchanged products alone" ticked as well, a
// batched run adds them a hundred lines at a time, each hundred looked up and sent in turn.
TEST_F(ProductRunAgainstShop, AddingInBatchesLeavesNoProductAloneAndGoesAHundredAtATime) {
    // 150 lines with one product each. Every line matches the shop's values (stock 5, weight 1,
    // price 100), so with skipUnchanged each would be left alone if it were an update.
    std::vector<json> products;
    QStringList lines;
    for (int i = 1; i <= 150; ++i) {
        products.push_back(shopProduct(1000 + i, "S-" + std::to_string(i)));
        lines.append(QStringLiteral("S-%1;5;true;1.0;100;;0").arg(i));
    }
    seed(products);
    settings_.addProducts = true;
    settings_.batches = true;
    settings_.skipUnchanged = true;

    run(lines);

    std::vector<std::string> methods;
    for (const RecordedRequest& request : shop_->requests()) methods.push_back(request.method);
    // Lookups go by hundreds: one GET and one POST for the first 100 lines, then another pair for
    // the remaining 50.
    EXPECT_EQ(methods, (std::vector<std::string>{"GET", "POST", "GET", "POST"}));
    // No line is reported unchanged: when adding, skipUnchanged has no effect.
    EXPECT_FALSE(window_.log.join(u'\n').contains(QStringLiteral("unchanged")));
}

// Two runs over the same lines, one line by line and one in batches, each against a shop of
// its own; the shops write the same dates, so that their products compare equal.
TEST_F(ProductRunAgainstShop, BatchesLeaveEveryProductAsLineByLineDoesAndLogTheSame) {
    const std::vector<json> products = {shopProduct(1, "T-1"), shopProduct(2, "U-2", false),
                                        shopProduct(3, "P-3"), shopProduct(4, "CASE-4"),
                                        shopProduct(5, "K,5"), shopProduct(6, "D-6"),
                                        shopProduct(7, "B-7")};
    const QStringList lines = {
        "T-1;12;true;0.5;150000;;0",  // a tracked stock and no sale price
        "U-2;5;0;1.2;90000;85000;1",  // an untracked stock and a sale price
        "case-4;3;1;0.2;100;;0",      // the shop's CASE-4 in another letter case
        "NO-SUCH;1;1;0;10;;0",        // no such product
        "B-7;12.5;1;0;10;;0",         // a stock that is not a whole number
        "K,5;4;1;0;10;;0",            // a SKU that holds a comma
        "D-6;1;1;0;10;;0",           "P-3;7;1;0.3;500;450;0",
        "d-6;2;1;0;20;;0",  // D-6 again, later and in another letter case
    };
    sampleshop::Options sameDates;
    // Both shops read the same fixed clock, so the dates they stamp on products match and the
    // products compare equal.
    sameDates.clock = [] { return std::chrono::system_clock::time_point(1796000000s); };

    // The first shop is moved out of shop_ before the second seed, so it survives for the
    // comparison below.
    SampleShop& lineByLine = seed(products, sameDates);
    const ProductRunCounts lineByLineCounts = run(lines);
    const QStringList lineByLineLog = window_.log;
    const std::vector<RecordedRequest> lineByLineRequests = lineByLine.requests();
    // Taking ownership keeps lineByLine valid. Without the move, the next seed would destroy it.
    const std::unique_ptr<SampleShop> lineByLineShop = std::move(shop_);

    SampleShop& batched = seed(products, sameDates);
    settings_.batches = true;
    // Resets the counters that the comparison below reads for the batched run. The log needs no
    // reset, because each run starts it afresh, as the
    // UnattendedRunWithNoLinesLeavesThePointerToTheCycle test shows.
    window_.pumps = 0;
    window_.progress.clear();
    const ProductRunCounts counts = run(lines);

    // Batches leave every product exactly as line by line does.
    EXPECT_EQ(batched.products(), lineByLine.products());
    // The lines' letter case does not rename the shop's SKUs.
    EXPECT_EQ(batched.product(6)["sku"], "D-6");
    // The later line "d-6;2..." wins over the earlier "D-6;1...", and the stored SKU stays "D-6".
    EXPECT_EQ(batched.product(6)["stock_quantity"], 2);
    EXPECT_EQ(batched.product(4)["sku"], "CASE-4");
    // B-7's stock of 12.5 is refused, so its stock stays 5.
    EXPECT_EQ(batched.product(7)["stock_quantity"], 5);
    const auto sent = [](const char* id) {
        return QStringList{QStringLiteral("---Create JSON  /Product id: ") + id, kUpdated};
    };
    // The log lists product 6 twice, once for each of its lines, in both modes, even though the
    // batch call holds it once.
    const QStringList expectedLog =
        QStringList{kBegin} + sent("1") + sent("2") + sent("4") +
        QStringList{"---Product not found /SKU: NO-SUCH",
                    "---Error in product line 5: '12.5' is not a valid integer value"} +
        sent("5") + sent("6") + sent("3") + sent("6") + QStringList{kEnd};
    EXPECT_EQ(lineByLineLog, expectedLog);
    EXPECT_EQ(window_.log, lineByLineLog);
    EXPECT_EQ(lineByLineCounts, (ProductRunCounts{.updated = 7, .notFound = 1, .refused = 1}));
    EXPECT_EQ(counts, lineByLineCounts);

    // Two calls for the batch, one more for the SKU with a comma.
    EXPECT_EQ(wire(),
              std::vector<std::string>(
                  {"GET /wp-json/wc/v3/products?sku=T-1,U-2,case-4,NO-SUCH,B-7,d-6,P-3"
                   "&per_page=100",
                   "GET /wp-json/wc/v3/products?sku=K%2C5", "POST /wp-json/wc/v3/products/batch"}));
    // Each item is the body a PUT of the product sent, after its id; D-6 once, as last sent.
    std::map<std::string, std::string> putBodyOfId;
    for (const RecordedRequest& request : lineByLineRequests) {
        if (request.method != "PUT") continue;
        // Takes the text after "products/" (nine characters), for example "6/". The next line
        // drops its slash and the body's opening brace, so that the body can follow "{\"id\":6,".
        // Later PUTs of an id overwrite earlier ones, so 6 keeps the d-6 body.
        const std::string id = request.target.substr(request.target.find("products/") + 9);
        putBodyOfId[id.substr(0, id.size() - 1)] = request.body.substr(1);
    }
    std::string items;
    // Items follow the order of first appearance: 1, 2, 4, 5, 6, 3. Product 6 appears once,
    // carrying its last line's values.
    for (const char* id : {"1", "2", "4", "5", "6", "3"})
        items += std::string(items.empty() ? "" : ",") + "{\"id\":" + id + "," + putBodyOfId[id];
    EXPECT_EQ(batched.requests().back().body, "{\"update\":[" + items + "]}");

    EXPECT_EQ(window_.statusText, QStringLiteral("SKU: d-6"));
    // In batches, progress jumps from 0 to 9 in one step and the window pumps once.
    EXPECT_EQ(window_.progress, (std::vector<std::pair<qsizetype, qsizetype>>{{0, 9}, {9, 9}}));
    EXPECT_EQ(window_.pumps, 1);
    EXPECT_TRUE(keptLines().isEmpty());
}

TEST_F(ProductRunAgainstShop, LongSkusOfABatchAreLookedUpInRequestsOfBoundedLength) {
    // Forty Persian SKUs of thirty letters, 180 bytes each once encoded: one query would be 7 KB.
    std::vector<json> products;
    QStringList lines;
    for (int i = 0; i < 40; ++i) {
        // Thirty copies of QChar 0x0686, followed by the index, give 40 distinct SKUs. Each
        // character takes two bytes in UTF-8 and six once percent-encoded, so one SKU is 180 bytes
        // or more.
        const QString sku = QString(30, QChar(0x0686)) + QString::number(i);
        products.push_back(shopProduct(i + 1, sku.toStdString()));
        lines.append(sku + QStringLiteral(";7;1;0;10;;0"));
    }
    seed(products);
    settings_.batches = true;

    EXPECT_EQ(run(lines), ProductRunCounts{.updated = 40});

    const std::vector<std::string> calls = wire();
    // Two lookups and one batch call. All 40 SKUs fit two queries of at most 4,000 bytes each.
    ASSERT_EQ(calls.size(), 3u);
    for (const std::string& lookup : {calls[0], calls[1]}) {
        EXPECT_TRUE(lookup.starts_with("GET ")) << lookup;
        EXPECT_LT(lookup.size(), 4100u);
    }
    // The first lookup takes every SKU that fits: with the next one its query would pass 4,000.
    const auto query = [](const std::string& call) { return call.substr(call.find('?') + 1); };
    const std::string second = query(calls[1]);
    // Takes the first SKU of the second lookup: skip "sku=" (4 characters) and stop at the first
    // comma.
    const std::string next = second.substr(4, second.find(',') - 4);  // after "sku="
    EXPECT_LE(query(calls[0]).size(), 4000u);
    // The first query is filled greedily: adding a comma and that next SKU would have pushed it
    // past 4,000.
    EXPECT_GT(query(calls[0]).size() + 1 + next.size(), 4000u);
    EXPECT_EQ(calls[2], "POST /wp-json/wc/v3/products/batch");
    for (int id = 1; id <= 40; ++id) EXPECT_EQ(shop_->product(id)["stock_quantity"], 7) << id;
}

TEST_F(ProductRunAgainstShop, ABatchThatFailsInTransitKeepsItsLinesForTheNextRun) {
    seed({shopProduct(1, "A-1"), shopProduct(2, "A-2")});
    // The first answer is the lookup. The batch POST and all its retries then fail with 503.
    shop_->setFault(Fault::Status503, {}, 1);  // the lookup is answered, the batch call is not
    settings_.batches = true;
    const QStringList lines = {"A-1;11;1;0;10;;0", "NO-SUCH;1;1;0;10;;0", "A-2;12;1;0;10;;0"};

    const ProductRunCounts counts = run(lines);

    const QString failed =
        QStringLiteral("---Error to update product: Error: HTTP/1.1 503 Service Unavailable");
    // Every item of the failed batch is logged and kept one by one, with its "Create JSON" line.
    // NO-SUCH, which the lookup did not find, is logged and not kept.
    EXPECT_EQ(window_.log,
              QStringList({kBegin, "---Create JSON  /Product id: 1", failed, kKept + "A-1",
                           "---Product not found /SKU: NO-SUCH", "---Create JSON  /Product id: 2",
                           failed, kKept + "A-2", kEnd}));
    // The batch call is one request, so it pauses twice, like a single line.
    EXPECT_EQ(pauses_, (std::vector<std::chrono::milliseconds>{1000ms, 2000ms}));
    EXPECT_EQ(keptLines(), QStringList({lines[0], lines[2]}));
    EXPECT_EQ(counts, (ProductRunCounts{.notFound = 1, .kept = 2}));

    shop_->setFault(Fault::None);
    shop_->clearRequests();
    // The two kept lines go out again as one batch: one lookup of both SKUs and one batch call.
    run({});
    EXPECT_EQ(wire(),
              std::vector<std::string>({"GET /wp-json/wc/v3/products?sku=A-1,A-2&per_page=100",
                                        "POST /wp-json/wc/v3/products/batch"}));
    EXPECT_EQ(shop_->product(2)["stock_quantity"], 12);
    EXPECT_TRUE(keptLines().isEmpty());
}

TEST_F(ProductRunAgainstShop, ThreeBatchesInARowFailingInTransitStopTheRun) {
    // A shop with no products, stopped at once, so every lookup fails in transit.
    seed({});
    shop_->stop();
    settings_.batches = true;
    QStringList lines;
    // 301 lines make three lookups of 100 lines and one remaining line.
    for (int i = 0; i < 301; ++i) lines.append(QStringLiteral("S-%1;1;1;0;10;;0").arg(i));

    const ProductRunCounts counts = run(lines);

    // Each of the 300 lines in the three failing batches logs its failure and its kept notice. The
    // stop message names the one line never tried.
    EXPECT_EQ(window_.log.size(), 1 + 300 * 2 + 1 + 1);
    EXPECT_EQ(
        window_.log.at(window_.log.size() - 2),
        QStringLiteral("---The shop does not answer: 1 more product lines kept for the next run"));
    // One pump per batch tried. The last line adds none.
    EXPECT_EQ(window_.pumps, 3);
    EXPECT_EQ(pauses_.size(), 3u * 2);  // one lookup per batch, each tried three times
    // All 301 lines are kept, in order.
    EXPECT_EQ(keptLines(), lines);
    EXPECT_EQ(counts, ProductRunCounts{.kept = 301});
}

// The product run in each of its two ways of sending, against a shop of its own.
const QString kVariableNote = QStringLiteral(
    "---A variable product's price is set on its variations: the lines of its variations' SKUs "
    "carry their prices.");

// Expected target of a lookup, with the query given as Qt text.
std::string lookupOf(const QString& query) {
    return "GET /wp-json/wc/v3/products?" + query.toStdString();
}

TEST_F(ProductRunAgainstShop, VariationsAreWrittenThroughTheirProduct) {
    // Product 19 is variable, with variations 20 and 21, which track their own stock, and 22,
    // which uses its product's stock.
    const std::vector<json> products = {
        shopProduct(1, "A-1"), variableProduct(19, "SHIRT", {20, 21, 22}),
        variationOf(19, 20, "SHIRT-S"), variationOf(19, 21, "SHIRT-M"),
        variationOf(19, 22, "SHIRT-L", false)};
    const QStringList lines = {"SHIRT-S;11;1;0.3;111000;;0", "SHIRT;40;1;0.3;120000;;0",
                               "A-1;7;1;0;10;;0", "SHIRT-L;13;1;0.3;112000;;0"};
    // Line by line, each variation is written with a PUT on its parent's variations route. In
    // batches, one lookup is followed by one products batch and one variations batch per parent.
    const std::vector<std::string> wires[] = {
        {lookupOf("sku=SHIRT-S"), "PUT /wp-json/wc/v3/products/19/variations/20",
         lookupOf("sku=SHIRT"), "PUT /wp-json/wc/v3/products/19/", lookupOf("sku=A-1"),
         "PUT /wp-json/wc/v3/products/1/", lookupOf("sku=SHIRT-L"),
         "PUT /wp-json/wc/v3/products/19/variations/22"},
        {lookupOf("sku=SHIRT-S,SHIRT,A-1,SHIRT-L&per_page=100"),
         "POST /wp-json/wc/v3/products/batch", "POST /wp-json/wc/v3/products/19/variations/batch"},
    };
    for (const SendingMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        seed(products);
        settings_.batches = mode.batches;

        const ProductRunCounts counts = run(lines);

        const auto sent = [](const char* id) {
            return QStringList{QStringLiteral("---Create JSON  /Product id: ") + id, kUpdated};
        };
        // After product 19's line the run adds kVariableNote, because the price in that line is
        // not applied to a variable product.
        EXPECT_EQ(window_.log, QStringList{kBegin} + sent("20") + sent("19") +
                                   QStringList{kVariableNote} + sent("1") + sent("22") +
                                   QStringList{kEnd});
        EXPECT_EQ(counts, ProductRunCounts{.updated = 4});
        EXPECT_EQ(wire(), wires[mode.batches]);
        if (mode.batches) {
            // In batches, the products call holds product 19 and the variations call starts with
            // variation 20, in line order.
            EXPECT_NE(shop_->requests()[1].body.find(R"({"id":19,"sku":"SHIRT")"),
                      std::string::npos);
            EXPECT_EQ(shop_->requests()[2].body.find(R"({"update":[{"id":20,"sku":"SHIRT-S",)"),
                      0u);
        }
        EXPECT_EQ(shop_->product(20)["stock_quantity"], 11);
        EXPECT_EQ(shop_->product(20)["regular_price"], "111000");
        // Variation 21 had no line, so its stock stays at 5.
        EXPECT_EQ(shop_->product(21)["stock_quantity"], 5);
        // The variation that used its product's stock now has its own.
        EXPECT_EQ(shop_->product(22)["manage_stock"], true);
        EXPECT_EQ(shop_->product(22)["stock_quantity"], 13);
        // The product takes the stock; its price is its variations' lowest.
        EXPECT_EQ(shop_->product(19)["stock_quantity"], 40);
        EXPECT_EQ(shop_->product(19)["regular_price"], "");
        EXPECT_EQ(shop_->product(19)["price"], "100000");
        EXPECT_TRUE(keptLines().isEmpty());
    }
}

TEST_F(ProductRunAgainstShop, AVariationsLineThatFailsInTransitIsKeptForTheNextRun) {
    const QStringList lines = {"SHIRT-S;11;1;0.3;111000;;0", "A-1;7;1;0;10;;0"};
    for (const SendingMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        seed({shopProduct(1, "A-1"), variableProduct(19, "SHIRT", {20}),
              variationOf(19, 20, "SHIRT-S")});
        // Answers 503 to any request on a variations route, so only SHIRT-S's write fails. A-1 and
        // the lookups succeed.
        shop_->setRequestHook([](const RecordedRequest& request) {
            return request.target.find("/variations/") != std::string::npos ? Fault::Status503
                                                                            : Fault::None;
        });
        settings_.batches = mode.batches;
        pauses_.clear();

        EXPECT_EQ(run(lines), (ProductRunCounts{.updated = 1, .kept = 1}));
        // Entry 3 follows the opening line, SHIRT-S's "Create JSON" line and its failure. Both
        // modes log them in that order.
        EXPECT_EQ(window_.log.at(3), kKept + "SHIRT-S");
        // The variation's write is tried three times, so two pauses are recorded, whichever way of
        // sending is used.
        EXPECT_EQ(pauses_.size(), 2u);
        EXPECT_EQ(keptLines(), QStringList{lines.first()});

        // With the hook removed, the kept line goes out through its parent, even though the run
        // has no lines of its own.
        shop_->setRequestHook({});
        EXPECT_EQ(run({}), ProductRunCounts{.updated = 1});
        EXPECT_EQ(shop_->product(20)["stock_quantity"], 11);
        EXPECT_TRUE(keptLines().isEmpty());
    }
}

// A Windows-1256 file writes the Persian Yeh as the Arabic one; the shop keeps the two apart but
// ignores letter case. Each line updates the shop's product and leaves its SKU as the shop
// spells it.
TEST_F(ProductRunAgainstShop, SkusAreFoundInTheShopsSpellingAndKeepIt) {
    // persianTea and arabicTea are meant to differ only in the Yeh. Each line below writes the
    // shop's product under a spelling different from the shop's.
    const QString persianTea = QString::fromUtf8("چای-سبز");
    const QString arabicTea = QString::fromUtf8("چاي-سبز");
    const QString arabicShay = QString::fromUtf8("شاي");  // so spelled in the shop
    const std::vector<json> products = {shopProduct(23, persianTea.toStdString()),
                                        shopProduct(24, "RWB-Case"),
                                        shopProduct(25, arabicShay.toStdString())};
    const QStringList lines = {arabicTea + ";3;1;0;90000;;0", "RWB-CASE;4;1;0;10;;0",
                               arabicShay + ";2;1;0;10;;0"};
    // Replaces each QChar 0x064A with 0x06CC, giving the second spelling the run asks for when a
    // SKU holds the first.
    const QString persianShay = QString(arabicShay).replace(QChar(0x064A), QChar(0x06CC));
    // Line by line, a SKU holding that letter is looked up in both spellings, even when the first
    // already finds the product (arabicShay). RWB-CASE needs a single lookup. In batches, every
    // spelling goes into one list query.
    const std::vector<std::string> wires[] = {
        {lookupOf(skuQuery(arabicTea)), lookupOf(skuQuery(persianTea)),
         "PUT /wp-json/wc/v3/products/23/", lookupOf(skuQuery("RWB-CASE")),
         "PUT /wp-json/wc/v3/products/24/", lookupOf(skuQuery(arabicShay)),
         lookupOf(skuQuery(persianShay)), "PUT /wp-json/wc/v3/products/25/"},
        {lookupOf(skuListQuery({arabicTea, persianTea, "RWB-CASE", arabicShay, persianShay})),
         "POST /wp-json/wc/v3/products/batch"},
    };
    expectEachUpdatedInTheShopsSpelling(products, lines, wires, {3, 4, 2});
}

TEST_F(ProductRunAgainstShop, UnchangedProductsAreLeftAlone) {
    std::vector<json> products{variableProduct(900, "V", {901, 902}), variationOf(900, 901, "V-1"),
                               variationOf(900, 902, "V-2")};
    QStringList lines;
    // Every twentieth simple line carries stock 6 instead of 5, so 15 of the 300 differ from the
    // shop.
    std::vector<std::string> changed;  // the ids of the products whose lines differ
    for (int i = 1; i <= 300; ++i) {
        products.push_back(shopProduct(1000 + i, "S-" + std::to_string(i)));
        const bool differs = i % 20 == 0;
        lines.append(QStringLiteral("S-%1;%2;true;1.0;100;;0").arg(i).arg(differs ? 6 : 5));
        if (differs) changed.push_back(std::to_string(1000 + i));
    }
    // V-1 states the shop's price 100000 as "100000.00" and is still unchanged. V-2 differs by its
    // stock of 7, so it is written.
    lines << "V-1;5;true;1;100000.00;;0"  // the shop's price, written another way
          << "V-2;7;true;1;100000;;0";
    settings_.skipUnchanged = true;
    for (const SendingMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        seed(products);
        settings_.batches = mode.batches;

        // Updated: 15 simple products plus V-2, 16 in all. Unchanged: 285 plus V-1, 286 in all.
        // That covers the 302 lines.
        EXPECT_EQ(run(lines), (ProductRunCounts{.updated = 16, .unchanged = 286}));

        std::vector<std::string> writes;
        int lookups = 0;
        for (const RecordedRequest& request : shop_->requests()) {
            if (request.method == "GET")
                ++lookups;
            else
                writes.push_back(request.method + ' ' + request.target);
        }
        if (mode.batches) {
            // A lookup a hundred lines; the lines that differ in one call per route.
            EXPECT_EQ(lookups, 4);
            EXPECT_EQ(writes, (std::vector<std::string>{
                                  "POST /wp-json/wc/v3/products/batch",
                                  "POST /wp-json/wc/v3/products/900/variations/batch"}));
            // Request 4 is the first write after the four lookups. Its items follow the changed
            // ids in line order.
            const json batch = json::parse(shop_->requests().at(4).body)["update"];
            ASSERT_EQ(batch.size(), changed.size());
            for (std::size_t i = 0; i < changed.size(); ++i)
                EXPECT_EQ(std::to_string(batch[i]["id"].get<long long>()), changed[i]);
        } else {
            // Line by line: one lookup per line, and a PUT only for the 16 lines that differ. V-2
            // comes last.
            EXPECT_EQ(lookups, 302);
            EXPECT_EQ(writes.size(), 16u);
            EXPECT_EQ(writes.back(), "PUT /wp-json/wc/v3/products/900/variations/902");
        }
        // Opening and closing lines, one notice per unchanged line, and two entries per update.
        EXPECT_EQ(window_.log.count(), 2 + 286 + 2 * 16);
        EXPECT_TRUE(window_.log.contains("---Product unchanged /SKU: S-1"));
        EXPECT_TRUE(window_.log.contains("---Product unchanged /SKU: V-1"));
        EXPECT_FALSE(window_.log.contains("---Product unchanged /SKU: S-20"));
        EXPECT_EQ(shop_->product(1020)["stock_quantity"], 6);
        EXPECT_EQ(shop_->product(902)["stock_quantity"], 7);
        EXPECT_TRUE(keptLines().isEmpty());
    }
}

// A daily list of which every twentieth line differs: the first page of lines shows the share,
// and the next unit holds as many lines as fill a call of a hundred products at that share.
TEST_F(ProductRunAgainstShop, TheProductsThatDifferGoInFullCalls) {
    std::vector<json> products;
    QStringList lines;
    // 3000 lines, with one in twenty differing: 150 to write.
    for (int i = 1; i <= 3000; ++i) {
        products.push_back(shopProduct(1000 + i, "S-" + std::to_string(i)));
        lines.append(QStringLiteral("S-%1;%2;true;1.0;100;;0").arg(i).arg(i % 20 == 0 ? 6 : 5));
    }
    seed(products);
    settings_.skipUnchanged = true;
    settings_.batches = true;

    EXPECT_EQ(run(lines), (ProductRunCounts{.updated = 150, .unchanged = 2850}));

    int lookups = 0;
    std::vector<std::size_t> items;  // of each batch call
    for (const RecordedRequest& request : shop_->requests()) {
        if (request.method == "GET")
            ++lookups;
        else
            items.push_back(json::parse(request.body)["update"].size());
    }
    // Lookups go a hundred lines at a time: 30 for 3000 lines.
    EXPECT_EQ(lookups, 30);
    // The 150 changed products go in two calls, 50 then 100, instead of one small call for each
    // hundred lines looked up.
    EXPECT_EQ(items, (std::vector<std::size_t>{50, 100}));
    EXPECT_TRUE(keptLines().isEmpty());
}

// SKUs typed on a Persian keyboard: digits in Persian or Arabic-Indic script, which the shop's
// lookup finds from the ASCII digits of a Windows-1256 file, and both Yehs in one SKU, which
// neither single spelling finds. Each is updated, keeping the shop's spelling.
TEST_F(ProductRunAgainstShop, SkusTypedOnAPersianKeyboardAreFound) {
    // The shop holds these SKUs in Persian or Arabic-Indic digits and in a mixture of both Yehs.
    // The lines give ASCII digits and the all-Arabic-Yeh spelling.
    const QString persianDigits = QString::fromUtf8("کالا-۱۲");
    const QString arabicIndicDigits = QString::fromUtf8("RWJ-٧٧");
    const QString mixedYehs = QString::fromUtf8("چای-سيب-39");   // Persian, then Arabic Yeh
    const QString arabicYehs = QString::fromUtf8("چاي-سيب-39");  // as the file holds it
    const QString persianYehs = QString::fromUtf8("چای-سیب-39");
    const QString otherMixture = QString::fromUtf8("چاي-سیب-39");
    const std::vector<json> products = {shopProduct(26, persianDigits.toStdString()),
                                        shopProduct(27, arabicIndicDigits.toStdString()),
                                        shopProduct(28, mixedYehs.toStdString())};
    const QStringList lines = {QString::fromUtf8("کالا-12;3;1;0;10;;0"), "RWJ-77;4;1;0;10;;0",
                               arabicYehs + ";2;1;0;10;;0"};
    // The digits are found through the ASCII-digit lookup alone. The mixed SKU needs the
    // all-Arabic and all-Persian spellings and then a list query of both mixtures. In batches, the
    // mixtures are asked for in a second lookup after the first finds nothing for them.
    const std::vector<std::string> wires[] = {
        {lookupOf(skuQuery(QString::fromUtf8("کالا-12"))), "PUT /wp-json/wc/v3/products/26/",
         lookupOf(skuQuery("RWJ-77")), "PUT /wp-json/wc/v3/products/27/",
         lookupOf(skuQuery(arabicYehs)), lookupOf(skuQuery(persianYehs)),
         lookupOf(skuListQuery({mixedYehs, otherMixture})), "PUT /wp-json/wc/v3/products/28/"},
        {lookupOf(skuListQuery({QString::fromUtf8("کالا-12"), "RWJ-77", arabicYehs, persianYehs})),
         lookupOf(skuListQuery({mixedYehs, otherMixture})), "POST /wp-json/wc/v3/products/batch"},
    };
    expectEachUpdatedInTheShopsSpelling(products, lines, wires, {3, 4, 2});
}

TEST_F(ProductRunAgainstShop, ASkuOfTwoProductsIsRefusedNamingBoth) {
    // UTF-8 bytes of the two Yeh spellings, named as the variables state. They are placed after
    // "T" so that one line's SKU matches two products.
    const std::string persianYeh = "\xDB\x8C";
    const std::string arabicYeh = "\xD9\x8A";
    for (const SendingMode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        seed({shopProduct(1, "A-1"), shopProduct(2, "a-1"), shopProduct(3, "T" + persianYeh),
              shopProduct(4, "T" + arabicYeh), shopProduct(5, "B-2")});
        settings_.batches = mode.batches;

        const ProductRunCounts counts =
            run({"A-1;7;1;0;10;;0", QString::fromUtf8("T" + arabicYeh + ";7;1;0;10;;0"),
                 "B-2;7;1;0;10;;0"});

        // A SKU that matches two shop products, differing in letter case or in Yeh spelling, is
        // refused with both ids and spellings. Neither product is written, and the valid B-2 line
        // is still sent.
        EXPECT_EQ(window_.log,
                  QStringList({kBegin,
                               "---Error in product line 1: The SKU matches more than one "
                               "product of the shop: 1 (A-1), 2 (a-1).",
                               QString::fromUtf8("---Error in product line 2: The SKU matches "
                                                 "more than one product of the shop: 3 (T" +
                                                 persianYeh + "), 4 (T" + arabicYeh + ")."),
                               "---Create JSON  /Product id: 5", kUpdated, kEnd}));
        EXPECT_EQ(counts, (ProductRunCounts{.updated = 1, .refused = 2}));
        // Products 1 to 4 keep their starting stock of 5.
        for (const long long id : {1, 2, 3, 4}) EXPECT_EQ(shop_->product(id)["stock_quantity"], 5);
    }
}

// A line is dropped only when the shop refused what it says; an answer about anything else (a
// key, a firewall, a missing page, an unreadable answer) keeps it for the next run, and a shop
// that refuses the key or the program takes no further line.
TEST_F(ProductRunAgainstShop, OnlyARefusalOfItsContentDropsALine) {
    // Stop messages. The placeholder is filled with the number of lines kept without being tried.
    const QString stopAtKey = QStringLiteral(
        "---The shop refuses the key (401): check the consumer key, its secret and its "
        "permissions; %1 more product lines kept for the next run");
    const QString stopAtFirewall = QStringLiteral(
        "---A firewall in front of the shop refuses the program (403); %1 more product lines "
        "kept for the next run");
    const QString tried = QStringLiteral("---Create JSON  /Product id: 1");
    const QStringList lines = {"A-1;11;1;0;10;;0", "A-2;12;1;0;10;;0", "A-3;13;1;0;10;;0"};
    // Wraps the string in 600 nested arrays, more than the 512 levels the run's error names, so
    // that the lookup's answer cannot be parsed.
    json deep = "bottom";
    for (int level = 0; level < 600; ++level) deep = json::array({deep});
    json deeplyNested = shopProduct(1, "A-1");
    deeplyNested["meta_data"] = deep;
    const json a1 = shopProduct(1, "A-1");
    // A variation listed without its product's id can only be sent to the products route.
    const json orphanVariation = variationOf(0, 1, "A-1");
    sampleshop::Options readOnlyKey;
    // The shop lists products for this key but refuses any write.
    readOnlyKey.keyCanWrite = false;

    const struct {
        const char* name;
        bool batches;
        json firstProduct;
        sampleshop::Options options;
        Fault fault;
        int after;  // answers before the fault
        QStringList log;
        QStringList kept;
    } cases[] = {
        {"lookup 401",
         false,
         a1,
         {},
         Fault::KeyRevoked,
         0,
         {"---Response error: Error: Unauthorized / (unsuccessful).",
          "---The shop says: Sorry, you cannot list resources.", kKept + "A-1", stopAtKey.arg(2)},
         lines},
        {"update 401",
         false,
         a1,
         {},
         Fault::KeyRevoked,
         1,
         {tried, "---Error to update product: Error: Unauthorized /",
          "---The shop says: Sorry, you are not allowed to edit this resource.", kKept + "A-1",
          stopAtKey.arg(2)},
         lines},
        {"read-only key",
         false,
         a1,
         readOnlyKey,
         Fault::None,
         0,
         {tried, "---Error to update product: Error: Unauthorized /",
          "---The shop says: The API key provided does not have write permissions.", kKept + "A-1",
          stopAtKey.arg(2)},
         lines},
        {"lookup 403",
         false,
         a1,
         {},
         Fault::Status403,
         0,
         {"---Response error: Error: Forbidden / (unsuccessful).", kKept + "A-1",
          stopAtFirewall.arg(2)},
         lines},
        {"lookup 404 page",
         false,
         a1,
         {},
         Fault::Html404,
         2,
         {tried, kUpdated, "---Response error: Error: Not Found / (unsuccessful).", kKept + "A-2",
          "---Response error: Error: Not Found / (unsuccessful).", kKept + "A-3"},
         lines.mid(1)},
        {"404 about the product",
         false,
         orphanVariation,
         {},
         Fault::None,
         0,
         {tried, "---Error to update product: Error: Not Found /",
          "---The shop says: To manipulate product variations you should use the "
          "/products/<product_id>/variations/<id> endpoint.",
          "---Create JSON  /Product id: 2", kUpdated, "---Create JSON  /Product id: 3", kUpdated},
         {}},
        {"lookup too deep",
         false,
         deeplyNested,
         {},
         Fault::None,
         0,
         {"---Response error: Error: The JSON text is nested deeper than 512 levels. "
          "(unsuccessful).",
          kKept + "A-1", "---Create JSON  /Product id: 2", kUpdated,
          "---Create JSON  /Product id: 3", kUpdated},
         lines.mid(0, 1)},
        {"batch lookup 401",
         true,
         a1,
         {},
         Fault::KeyRevoked,
         0,
         {"---Response error: Error: Unauthorized / (unsuccessful).",
          "---The shop says: Sorry, you cannot list resources.", kKept + "A-1",
          "---Response error: Error: Unauthorized / (unsuccessful).",
          "---The shop says: Sorry, you cannot list resources.", kKept + "A-2",
          "---Response error: Error: Unauthorized / (unsuccessful).",
          "---The shop says: Sorry, you cannot list resources.", kKept + "A-3", stopAtKey.arg(0)},
         lines},
        {"batch call 404 page",
         true,
         a1,
         {},
         Fault::Html404,
         1,
         {tried, "---Error to update product: Error: Not Found /", kKept + "A-1",
          "---Create JSON  /Product id: 2", "---Error to update product: Error: Not Found /",
          kKept + "A-2", "---Create JSON  /Product id: 3",
          "---Error to update product: Error: Not Found /", kKept + "A-3"},
         lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed({c.firstProduct, shopProduct(2, "A-2"), shopProduct(3, "A-3")}, c.options);
        // Like the transit cases above, each fault holds after its count of answers. Here none of
        // them leads to a retry.
        shop_->setFault(c.fault, {}, c.after);
        settings_.batches = c.batches;
        pauses_.clear();

        run(lines);

        EXPECT_EQ(window_.log, QStringList{kBegin} + c.log + QStringList{kEnd});
        EXPECT_EQ(keptLines(), c.kept);
        EXPECT_TRUE(pauses_.empty());  // none of these is tried again at once
        // kept_ outlives each run, so the lines kept by one case are cleared before the next.
        // Otherwise the next case would send them first and change its log.
        kept_.remove([&] {
            QList<qint64> ids;
            for (const settings::KeptProductLine& line : testing::allKeptLines(kept_))
                ids.append(line.id);
            return ids;
        }());
    }
}

TEST_F(ProductRunAgainstShop, ABatchItemTheShopRefusesIsDroppedWithTheShopsWords) {
    seed({shopProduct(1, "A-1"), shopProduct(2, "A-2")});
    // Product 1 is deleted in the shop after the lookup.
    shop_->setRequestHook([this](const RecordedRequest& request) {
        // Removes product 1 when the batch call arrives, after the lookup found it.
        if (request.method == "POST") shop_->removeProduct(1);
        return Fault::None;
    });
    settings_.batches = true;

    const ProductRunCounts counts = run({"A-1;11;1;0;10;;0", "A-2;12;1;0;10;;0"});

    // A refused batch item is logged with the shop's error and message, then dropped, and the
    // other items still count as updated.
    EXPECT_EQ(window_.log, QStringList({kBegin, "---Create JSON  /Product id: 1",
                                        "---Error to update product: Error: Invalid ID.",
                                        "---The shop says: Invalid ID.",
                                        "---Create JSON  /Product id: 2", kUpdated, kEnd}));
    EXPECT_EQ(counts, (ProductRunCounts{.updated = 1, .refused = 1}));
    EXPECT_TRUE(keptLines().isEmpty());
}

// The files are taken as the run goes: a step before the first request, then one after each
// line sent; their lines go out after those kept before, a newer one for a SKU after the older.
TEST_F(ProductRunAgainstShop, LinesTakenAsTheRunGoesFollowTheKeptOnesInTheirOrder) {
    seed({shopProduct(1, "A-1"), shopProduct(2, "A-2"), shopProduct(3, "A-3")});
    // A line kept before the run starts. It is sent before any file taken during the run.
    keepAsAFile({"A-1;1;1;0;10;;0"});  // left by an earlier run
    std::vector<std::size_t> requestsAtStep;

    const ProductRunCounts counts =
        run({}, {}, steps({{"A-2;2;1;0;10;;0"}, {"a-1;9;1;0;10;;0", "A-3;3;1;0;10;;0"}}, [&] {
                requestsAtStep.push_back(shop_->requests().size());
            }));

    // A step before the first request, then one each time the lines taken are sent; the last
    // finds none.
    EXPECT_EQ(requestsAtStep, (std::vector<std::size_t>{0, 4, 8}));
    // The older A-1 is sent first, then A-2 from step 1. The newer a-1 goes out later as its own
    // update, and the stock of 9 shows it came last.
    EXPECT_EQ(puts(), std::vector<std::string>(
                          {"PUT /wp-json/wc/v3/products/1/", "PUT /wp-json/wc/v3/products/2/",
                           "PUT /wp-json/wc/v3/products/1/", "PUT /wp-json/wc/v3/products/3/"}));
    EXPECT_EQ(shop_->product(1)["stock_quantity"], 9);
    EXPECT_EQ(window_.log.mid(0, 7),
              QStringList({kBegin, "---step 1", "---Create JSON  /Product id: 1", kUpdated,
                           "---Create JSON  /Product id: 2", kUpdated, "---step 2"}));
    EXPECT_EQ(counts, ProductRunCounts{.updated = 4});
    EXPECT_TRUE(keptLines().isEmpty());
    // The run's lines grow as the files are taken: the kept ones and those taken so far.
    EXPECT_EQ(window_.progress, (std::vector<std::pair<qsizetype, qsizetype>>{
                                    {0, 2}, {1, 2}, {2, 2}, {2, 4}, {3, 4}, {4, 4}, {4, 4}}));
}

// A shop that does not answer stops the sending, not the taking: the files are still taken whole
// and their lines kept for the next run.
TEST_F(ProductRunAgainstShop, AShopDownStopsTheSendingAndTheFilesAreStillTakenWhole) {
    seed({});
    shop_->stop();
    // Five files, the last with two lines: six lines in all.
    const QList<QStringList> files = {{"A-1;1;1;0;10;;0"},
                                      {"A-2;1;1;0;10;;0"},
                                      {"A-3;1;1;0;10;;0"},
                                      {"A-4;1;1;0;10;;0"},
                                      {"A-5;1;1;0;10;;0", "A-6;1;1;0;10;;0"}};

    const ProductRunCounts counts = run({}, {}, steps(files, [] {}));

    // Three lines fail in a row and sending stops, yet the taking goes on: 3 more lines, the
    // untried ones from the remaining files, are kept.
    EXPECT_EQ(window_.log.at(window_.log.size() - 2),
              "---The shop does not answer: 3 more product lines kept for the next run");
    // All six lines are counted as kept and all six are in the table.
    EXPECT_EQ(counts, ProductRunCounts{.kept = 6});
    EXPECT_EQ(keptLines().size(), 6);
}

TEST_F(ProductRunFixture, UnattendedRunWithNoLinesLeavesThePointerToTheCycle) {
    // The earlier log text is gone after the run, which starts its log afresh.
    window_.log = QStringList{"earlier"};
    window_.unattended = true;
    // The note passed in appears right after the opening line.
    run({}, {"---a note"});
    EXPECT_EQ(window_.log, QStringList({kBegin, "---a note", kEnd}));
    // With no lines at all, the window is never marked busy. Only a single false is recorded.
    EXPECT_EQ(window_.busyHistory, std::vector<bool>{false});
}

TEST_F(ProductRunFixture, ClientThatCannotBeMadeEndsTheRunAtOnce) {
    // A base URL with no scheme, from which the run cannot make a client.
    settings_.connection.baseUrl = "host:8443/path";
    // The run throws Error instead of logging and carrying on. By then it has logged only its
    // opening line.
    EXPECT_THROW(run({"A-1;1;1;0;10;;0"}), Error);
    EXPECT_EQ(window_.log, QStringList{kBegin});
    // The window is marked busy before the client is made. The throw leaves only that one busy
    // change in the history.
    EXPECT_EQ(window_.busyHistory, std::vector<bool>{true});
}

}  // namespace
}  // namespace norvan::products
