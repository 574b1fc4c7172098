/*
 * Sends one GET 20,000 times through a single BareCurlClient (a SKU lookup with any argument, else
 * an order) and prints how many succeeded.
 */
#include "BareCurlClient.h"
#include <cstdio>
int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    norvan::bench::BareCurlClient bare;
    const std::string url = argc > 1 ? "http://127.0.0.1:18231/wp-json/wc/v3/products?sku=A-1" : "http://127.0.0.1:18231/wp-json/wc/v3/orders/15/";
    int n = 0;
    for (int i = 0; i < 20000; ++i) n += bare.send("GET", url);
    std::printf("%d\n", n);
}
