/*
 * Calls the shop client 20000 times in a loop: with any command-line argument it lists products
 * filtered by SKU and adds up the products returned; otherwise it fetches an order and counts the
 * non-empty answers.
 */
#include "shop/TWooCommerceAPI.h"
#include <cstdio>
using namespace norvan;
int main(int argc, char** argv) {
    shop::TWooCommerceAPI client({QStringLiteral("http://127.0.0.1:18231/wp-json/wc/v3/"), QStringLiteral("ck_4f1c2d0b8e7a6950c3b2a1d0e9f8a7b6c5d4e3f2"), QStringLiteral("cs_9a8b7c6d5e4f30211f2e3d4c5b6a79881a2b3c4d")});
    const bool list = argc > 1;
    int n = 0;
    for (int i = 0; i < 20000; ++i) {
        if (list) n += int(client.ListProducts(QStringLiteral("products/"), QStringLiteral("sku=A-1")).products.size());
        else { QString f; n += int(client.GetResponse(QStringLiteral("orders/15/"), {}, f).size() > 0); }
    }
    // The total is the loop's only output.
    std::printf("%d\n", n);
}
