#include "BenchProducts.h"

#include "products/ProductRows.h"

#include <string>

namespace norvan::bench {

namespace {

// Line n of the file for product p: every tenth line has an untracked stock, every third a sale
// price.
QString productLine(int line, int product) {
    return QStringLiteral("P-%1;%2;1;0.5;%3;%4;%5;Item")
        .arg(product)
        .arg(line % 97)
        .arg(1000 + line)
        .arg(line % 3 == 0 ? QString::number(900 + line) : QString())
        .arg(line % 10 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

BenchProducts benchProducts(int count, int productCount) {
    BenchProducts file;
    file.fields.resize(static_cast<size_t>(count));
    for (int line = 1; line <= count; ++line) {
        const int product = (line - 1) % productCount + 1;
        file.lines.append(productLine(line, product));
        file.fields[static_cast<size_t>(line - 1)] = products::readLineFields(file.lines.last());
        file.ids.push_back(product);
    }
    return file;
}

}  // namespace norvan::bench
