/*
 * A bare libcurl client: one easy handle carries the program's header lines, with Basic
 * authorization from the sample shop's default keys, and every send reuses it so the connection
 * stays alive; each send sets up the request, empties answer_ and performs it.
 */
#include "BareCurlClient.h"

#include "sample-shop/SampleShop.h"

#include <QByteArray>

namespace norvan::bench {

namespace {

size_t keepAnswer(char* data, size_t size, size_t count, void* answer) {
    // Takes every chunk libcurl hands over; returning fewer bytes than size times count would end
    // the transfer with an error.
    static_cast<std::string*>(answer)->append(data, size * count);
    return size * count;
}

}  // namespace

BareCurlClient::BareCurlClient() : curl_(curl_easy_init()) {
    const sampleshop::Options keys;
    const std::string authorization =
        "Authorization: Basic " +
        QByteArray::fromStdString(keys.consumerKey + ':' + keys.consumerSecret)
            .toBase64()
            .toStdString();
    // The empty Expect line stops libcurl from adding Expect: 100-continue to the bodies it sends.
    for (const std::string& header :
         {std::string("Accept: */*"), std::string("Accept-Charset: UTF-8"),
          std::string("Content-Type: application/json"),
          std::string("User-Agent: NorvanECommerce/" NORVAN_PROJECT_VERSION), authorization,
          std::string("Expect:")})
        headers_.reset(curl_slist_append(headers_.release(), header.c_str()));
    // As the program's client: no SIGPIPE handler set and restored around every request.
    curl_easy_setopt(curl_.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_HTTPHEADER, headers_.get());
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, keepAnswer);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &answer_);
}

bool BareCurlClient::send(const char* method, const std::string& url, const std::string& body) {
    setUpRequest(curl_.get(), method, url, body);
    answer_.clear();
    return curl_easy_perform(curl_.get()) == CURLE_OK;
}

}  // namespace norvan::bench
