/*
 * Turns a batch of product file lines into one report per line in four passes. First each line is
 * parsed. Then each distinct SKU is looked up once, in groups. Next, lines whose product was found
 * and whose values pass the checks are folded into one item per SKU, under one call per resource.
 * Finally each call goes out, and its answer is spread back over the lines it carried.
 */
#include "BatchSender.h"

#include "ProductLookup.h"
#include "common/Error.h"
#include "shop/TWooCommerceAPI.h"

#include <algorithm>
#include <utility>

namespace norvan::products {

BatchSender::BatchSender(const ProductRunSettings& settings, ProductRunWindow& window,
                         shop::TWooCommerceAPI& client, shop::Pause pause)
    : settings_(settings), window_(window), client_(client), pause_(std::move(pause)) {}

// reports starts with one default report per line. callsToMake and leaveUnchangedOut fill the
// reports of lines that are not sent, and make fills the reports of lines that are.
QList<LineReport> BatchSender::send(const QStringList& lines, qsizetype firstNumber) {
    const QList<ReadProductLine> read = readAndShow(lines);
    QList<LineReport> reports(read.size());
    for (const Call& call : callsToMake(read, lookUp(read), firstNumber, reports))
        make(call, read, reports);
    return reports;
}

// lines must hold at least one line, since the last line and its SKU are shown. The window's
// events run once here, before any lookup.
QList<ReadProductLine> BatchSender::readAndShow(const QStringList& lines) {
    QList<ReadProductLine> read;
    read.reserve(lines.size());
    for (const QString& line : lines) read.append(readProductLine(line));
    window_.showProductLine(lines.last());
    window_.setStatusText(QStringLiteral("SKU: ") + read.last().sku);
    window_.processEvents();
    return read;
}

QHash<QString, SkuLookup> BatchSender::lookUp(const QList<ReadProductLine>& lines) {
    // Each SKU once, as its latest line writes it.
    QStringList keys;
    QHash<QString, QString> latest;
    for (const ReadProductLine& line : lines) {
        if (!line.fault.isEmpty()) continue;
        // keys keeps first-seen order while latest is overwritten: for keys A, B, A the order is
        // A, B, and A's SKU is taken from the third line.
        if (!latest.contains(line.key)) keys.append(line.key);
        latest.insert(line.key, line.sku);
    }
    QStringList listed;
    QStringList alone;
    for (const QString& key : keys) (latest.value(key).contains(u',') ? alone : listed).append(key);

    // A hundred lines' SKUs a lookup: the shop lists at most a hundred products on a page; a SKU
    // that holds a comma alone. Once a lookup failed, the SKUs left take its failure without a call
    // of their own, as they would in batches of their own after a shop that does not answer (see
    // ProductRun). Between two lists the window's events run, as between two batches.
    struct Group {
        QStringList keys;
        bool alone;
    };
    QList<Group> groups;
    // Example: 250 keys without a comma make groups of 100, 100 and 50, followed by one group for
    // each comma key.
    for (qsizetype first = 0; first < listed.size(); first += kMostProductsPerCall)
        groups.append({listed.mid(first, kMostProductsPerCall), false});
    for (const QString& key : alone) groups.append({{key}, true});

    QHash<QString, SkuLookup> lookups;
    std::optional<CallResult> failure;
    for (qsizetype index = 0; index < groups.size(); ++index) {
        const Group& group = groups.at(index);
        // The first group needs no event pass, since readAndShow has just run one, and single-SKU
        // groups get none.
        if (index > 0 && !group.alone) window_.processEvents();
        QHash<QString, SkuLookup> found;
        if (failure) {
            for (const QString& key : group.keys)
                found.insert(key, {.failure = failure, .products = {}});
        } else if (group.alone) {
            const QString& key = group.keys.first();
            found.insert(key, lookUpSku(client_, settings_.productRes, latest.value(key), pause_));
        } else {
            QStringList skus;
            skus.reserve(group.keys.size());
            for (const QString& key : group.keys) skus.append(latest.value(key));
            found = lookUpSkus(client_, settings_.productRes, skus, pause_);
        }
        for (auto lookup = found.begin(); lookup != found.end(); ++lookup) {
            if (lookup->failure) failure = lookup->failure;
            lookups.emplace(lookup.key(), std::move(*lookup));
        }
    }
    return lookups;
}

QList<BatchSender::Call> BatchSender::callsToMake(const QList<ReadProductLine>& lines,
                                                  const QHash<QString, SkuLookup>& lookups,
                                                  qsizetype firstNumber,
                                                  QList<LineReport>& reports) {
    QList<Call> calls;
    // Indexes rather than iterators, because inserting into calls can reallocate it. Each key maps
    // to its item, so later lines with the same SKU join that item.
    QHash<QString, std::pair<qsizetype, qsizetype>> itemOfSku;  // the call and the item
    // An empty lookup, with no failure and no products, so a key missing from lookups is reported
    // as not found.
    static const SkuLookup kNothingFound;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const ReadProductLine& line = lines.at(index);
        const qsizetype number = firstNumber + index;
        if (!line.fault.isEmpty()) {
            reports[index].badLine(number, line.fault);
            continue;
        }
        const QString& key = line.key;
        const auto found = lookups.constFind(key);
        const std::optional<shop::ListedProduct> product = reports[index].lookedUp(
            found == lookups.cend() ? kNothingFound : *found, number, line.sku);
        if (!product) continue;
        try {
            // Computed before the item is created, so a line that fails the checks never creates
            // an item. A later line that fails leaves the earlier line's values in place.
            LineValues values = lineValues(line.fields);  // the checks of the line's body
            if (!itemOfSku.contains(key)) {
                // When adding, every item goes to productRes; otherwise batchResource picks the
                // resource from the found product, so variations go to their own product's
                // resource.
                const QString resource = settings_.addProducts
                                             ? settings_.productRes
                                             : batchResource(settings_.productRes, *product);
                auto call = std::find_if(calls.begin(), calls.end(), [&](const Call& made) {
                    return made.resource == resource;
                });
                if (call == calls.end()) call = calls.insert(calls.end(), {resource, {}});
                itemOfSku.insert(key, {call - calls.begin(), call->items.size()});
                call->items.append({.product = *product, .values = {}, .lines = {}});
            }
            const auto [call, item] = itemOfSku.value(key);
            calls[call].items[item].values = std::move(values);
            calls[call].items[item].lines.append(index);
        } catch (const Error& error) {
            reports[index].badLine(number, error.message());
        }
    }
    if (settings_.leavesUnchangedAlone()) leaveUnchangedOut(lines, calls, reports);
    // The products first, then the variations of each product.
    std::stable_partition(calls.begin(), calls.end(),
                          [&](const Call& call) { return call.resource == settings_.productRes; });
    return inCallsOfAHundred(calls);
}

// An item whose product holds its latest line's values is not sent; each of its lines is
// reported unchanged.
void BatchSender::leaveUnchangedOut(const QList<ReadProductLine>& lines, QList<Call>& calls,
                                    QList<LineReport>& reports) {
    for (Call& call : calls) {
        // Only the item's latest values are compared, and all of its lines are reported unchanged
        // together.
        call.items.removeIf([&](const Item& item) {
            if (!holdsValues(item.product.held, item.values)) return false;
            for (const qsizetype index : item.lines) reports[index].unchanged(lines.at(index).sku);
            return true;
        });
    }
    calls.removeIf([](const Call& call) { return call.items.isEmpty(); });
}

// The shop takes at most a hundred items a call.
QList<BatchSender::Call> BatchSender::inCallsOfAHundred(const QList<Call>& calls) {
    QList<Call> split;
    for (const Call& call : calls) {
        // Example: a call of 230 items becomes three calls to the same resource, of 100, 100 and
        // 30 items.
        for (qsizetype first = 0; first < call.items.size(); first += kMostProductsPerCall)
            split.append({call.resource, call.items.mid(first, kMostProductsPerCall)});
    }
    return split;
}

void BatchSender::make(const Call& call, const QList<ReadProductLine>& lines,
                       QList<LineReport>& reports) {
    QList<shop::JsonBody> bodies;
    bodies.reserve(call.items.size());
    for (const Item& item : call.items)
        bodies.append(batchItemBody(item.product.id, item.values, item.product.sku));
    const auto action =
        settings_.addProducts ? shop::BatchAction::Create : shop::BatchAction::Update;
    // The client holds the resource as state, so it must be set for each call before the batch
    // goes out.
    client_.setProductRes(call.resource);
    shop::BatchResult answer;
    // Each attempt overwrites answer, so the code below reads the last attempt's result.
    shop::callWithRetries(
        client_,
        [&] {
            answer = client_.BatchProducts(action, bodies);
            return answer.failure;
        },
        pause_);

    // A batch that failed as a whole failed for each of its lines.
    const CallResult whole = CallResult::of(client_, answer.failure);
    for (qsizetype i = 0; i < call.items.size(); ++i) {
        // When the call as a whole did not fail, results are matched to items by position i in
        // itemResults and itemFailures.
        const CallResult result = answer.failure.isEmpty()
                                      ? CallResult{.text = answer.itemResults.at(i),
                                                   .movedTo = {},
                                                   .failedInTransit = false,
                                                   .answer = answer.itemFailures.at(i)}
                                      : whole;
        const Item& item = call.items.at(i);
        for (const qsizetype index : item.lines)
            reports[index].sent(item.product, settings_.addProducts, result, lines.at(index).sku);
    }
}

}  // namespace norvan::products
