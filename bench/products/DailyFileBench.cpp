// Times a daily product file: a line for every product of the shop, a chosen share of which differ
// from what the shop holds, sent by the program's window with "Leave unchanged products alone"
// ticked, against a bare libcurl loop that looks every SKU up (a hundred a call in batches, one a
// call line by line) and writes only the lines that differ (batch calls of a hundred, or a PUT
// each), on one connection, doing nothing else with the answers. The two sides are paired in every
// round; each meets the same share of differing lines against the shop as the side before left
// it. The whole program keeps to one CPU; the program folder is on a disk by default.
//
//   daily_file_bench [lines] [rounds] [--differing PERCENT] [--delay-ms N]
//                    [--sending line|batch|both] [--folder-in DIR]

#include "BareCurlClient.h"
#include "BenchCatalogue.h"
#include "BenchWindow.h"
#include "FolderPlace.h"
#include "LoadAverage.h"
#include "RunArguments.h"
#include "Sending.h"
#include "Timing.h"
#include "products/ProductBody.h"
#include "products/ProductLookup.h"
#include "products/ProductRows.h"
#include "sample-shop/SampleShop.h"
#include "shop/ProductBatch.h"

#include <curl/curl.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace norvan;
using namespace norvan::bench;
using nlohmann::ordered_json;

struct Settings {
    RunArguments run{.lines = 10000};
    int differingPercent = 5;
};

int usage() {
    std::fprintf(stderr,
                 "usage: daily_file_bench [lines] [rounds] [--differing PERCENT] [--delay-ms N] "
                 "[--sending line|batch|both] [--folder-in DIR]\n");
    return 2;
}

bool readSettings(int argc, char** argv, Settings& settings) {
    return readRunArguments(argc, argv, settings.run,
                            [&](const std::string& option, const char* next) {
                                if (option != "--differing" || !next) return 0;
                                settings.differingPercent = std::clamp(std::atoi(next), 1, 100);
                                return 2;
                            });
}

// The catalogue of the bench's shop: every product tracks its stock and has prices of its own.
ordered_json dailyCatalogue(int count) {
    ordered_json catalogue = benchCatalogue(count);
    int number = 0;
    for (ordered_json& product : catalogue["products"]) {
        ++number;
        product["manage_stock"] = true;
        product["stock_quantity"] = number % 50 + 1;
        product["weight"] = "0.5";
        product["regular_price"] = std::to_string(1000 + number);
        product["sale_price"] = number % 3 == 0 ? std::to_string(900 + number) : "";
        product["tax_status"] = number % 10 == 0 ? "none" : "taxable";
    }
    return catalogue;
}

// A day's file against the shop as it is: each product's values as it holds them, but for the
// differing share, whose stock is one more. salt moves that share from one side to the next.
struct DailyFile {
    QStringList lines;
    std::vector<products::ProductLineFields> fields;
    std::vector<bool> differs;
    int differing = 0;
};

DailyFile dailyFile(const sampleshop::SampleShop& shop, const Settings& settings, int salt) {
    DailyFile file;
    const int every = std::max(1, 100 / settings.differingPercent);
    for (int number = 1; number <= settings.run.lines; ++number) {
        const ordered_json product = shop.product(number);
        const bool differs = (number + salt) % every == 0;
        const int stock = product["stock_quantity"].get<int>() + (differs ? 1 : 0);
        file.lines.append(
            // sku; stock; taxable (1) or not; weight; regular price; sale price; tracked (0)
            QStringLiteral("P-%1;%2;%3;%4;%5;%6;0;Item")
                .arg(number)
                .arg(stock)
                .arg(product["tax_status"] == "none" ? QStringLiteral("0") : QStringLiteral("1"),
                     QString::fromStdString(product["weight"]),
                     QString::fromStdString(product["regular_price"]),
                     QString::fromStdString(product["sale_price"])));
        file.fields.push_back(products::readLineFields(file.lines.last()));
        file.differs.push_back(differs);
        file.differing += differs ? 1 : 0;
    }
    return file;
}

// The least a client must do for the day's file: every SKU looked up, only the differing lines
// written.
void bareLoop(sampleshop::SampleShop& shop, const DailyFile& file, Sending sending) {
    const std::string base = shop.baseUrl();
    BareCurlClient client;
    const auto send = [&](const char* method, const std::string& target, const std::string& body) {
        if (!client.send(method, base + target, body))
            std::fprintf(stderr, "%s %s failed\n", method, target.c_str());
        shop.clearRequests();
    };
    const auto sku = [&](std::size_t index) { return *file.fields[index].sku; };
    const auto id = [](std::size_t index) { return std::to_string(index + 1); };
    const std::size_t count = file.fields.size();
    if (sending == Sending::LineByLine) {
        for (std::size_t index = 0; index < count; ++index) {
            send("GET", "products?" + products::skuQuery(sku(index)).toStdString(), {});
            if (file.differs[index]) {
                send("PUT", "products/" + id(index) + "/",
                     products::productBody(products::lineValues(file.fields[index]), sku(index))
                         .compactText()
                         .toStdString());
            }
        }
        return;
    }
    const auto hundred = static_cast<std::size_t>(products::kMostProductsPerCall);
    QList<shop::JsonBody> items;
    for (std::size_t first = 0; first < count; first += hundred) {
        QStringList skus;
        for (std::size_t index = first; index < std::min(first + hundred, count); ++index) {
            skus.append(sku(index));
            if (file.differs[index]) {
                items.append(products::batchItemBody(QString::fromStdString(id(index)),
                                                     products::lineValues(file.fields[index]),
                                                     sku(index)));
            }
        }
        send("GET", "products?" + products::skuListQuery(skus).toStdString(), {});
    }
    for (qsizetype first = 0; first < items.size(); first += products::kMostProductsPerCall) {
        send("POST", "products/batch",
             shop::batchRequestBody(shop::BatchAction::Update,
                                    items.mid(first, products::kMostProductsPerCall))
                 .toStdString());
    }
}

// The program's goals: batched, 1.3 x the bare loop against a fast shop and 1.15 x against one
// that takes 20 ms a request; line by line, 1.5 x.
double targetOf(Sending sending, std::chrono::milliseconds delay) {
    if (sending == Sending::LineByLine) return 1.5;
    return delay.count() >= 20 ? 1.15 : 1.3;
}

}  // namespace

int main(int argc, char** argv) {
    keepToOneCpu();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Settings settings;
    if (!readSettings(argc, argv, settings)) return usage();
    curl_global_init(CURL_GLOBAL_DEFAULT);

    sampleshop::Options shopOptions;
    shopOptions.delayPerRequest = settings.run.delay;
    sampleshop::SampleShop shop(dailyCatalogue(settings.run.lines), shopOptions);
    shop.start();
    // The shop's record of requests is cleared as the run goes, so that it stays small.
    QTimer clearRecord;
    QObject::connect(&clearRecord, &QTimer::timeout, [&shop] { shop.clearRequests(); });
    clearRecord.start(10);
    const FolderPlace place = folderPlace(settings.run.folderIn);
    BenchWindow bench(shop, place.folder);
    bench.window().chbSkipUnchanged->setChecked(true);

    std::printf(
        "%d product lines, %d %% of them differing, sample shop on %s, %lld ms per "
        "request\nprogram folder: %s (%s: %s)\n",
        settings.run.lines, settings.differingPercent, shop.baseUrl().c_str(),
        static_cast<long long>(settings.run.delay.count()), qUtf8Printable(bench.folder()),
        qUtf8Printable(place.fileSystem), place.inMemory ? "in memory" : "on a disk");

    std::map<Sending, std::vector<double>> ratios;
    bool allAsExpected = true;
    int salt = 0;
    for (int round = 1; round <= settings.run.rounds; ++round) {
        for (const Sending sending : settings.run.sendings) {
            const DailyFile forBare = dailyFile(shop, settings, ++salt);
            const Timing bare = timed([&] { bareLoop(shop, forBare, sending); });

            const DailyFile forRun = dailyFile(shop, settings, ++salt);
            bench.fillProductList(forRun.lines);
            // The window has shown the list before the operator presses the button, as when the
            // product files were taken: its layout is not the run's.
            QApplication::processEvents();
            const Timing run = timed([&] { bench.pressUpdate(sending); });
            const qsizetype unchanged = bench.linesInLog(u"---Product unchanged");
            allAsExpected = allAsExpected && unchanged == settings.run.lines - forRun.differing;

            const double ratio = run.seconds / bare.seconds;
            ratios[sending].push_back(ratio);
            std::printf(
                "round %d, %s: bare loop %.2f s (%d written), run %.2f s (%lld unchanged, "
                "%d differing; its own work %.0f us a line) = %.2f x; load average %s\n",
                round, nameOf(sending), bare.seconds, forBare.differing, run.seconds,
                static_cast<long long>(unchanged), forRun.differing,
                (run.threadCpuSeconds - bare.threadCpuSeconds) * 1e6 / settings.run.lines, ratio,
                loadAverage().c_str());
        }
    }

    std::printf("medians of %d rounds (load average %s):\n", settings.run.rounds,
                loadAverage().c_str());
    for (const auto& [sending, values] : ratios) {
        const double middle = median(values);
        const double target = targetOf(sending, settings.run.delay);
        std::printf("  %s run / bare loop: %.2f (%.2f to %.2f); target: at most %.2f, %s\n",
                    nameOf(sending), middle, *std::min_element(values.begin(), values.end()),
                    *std::max_element(values.begin(), values.end()), target,
                    std::round(middle * 100) / 100 <= target ? "met" : "not met");
    }
    for (const QString& error : bench.errors())
        std::printf("error box: %s\n", qUtf8Printable(error));
    curl_global_cleanup();
    return allAsExpected && bench.errors().isEmpty() ? 0 : 1;
}
