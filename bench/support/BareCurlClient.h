#pragma once

#include "CurlRequest.h"

#include <string>

namespace norvan::bench {

// The least a client must do for a call of the program's: one libcurl handle, so one kept-alive
// connection, with the header lines the program's client sends (Basic with the sample shop's
// keys), the answer received whole and not looked at.
class BareCurlClient {
  public:
    BareCurlClient();

    // Sends a GET when the body is empty, else the method with the body; false when it failed.
    bool send(const char* method, const std::string& url, const std::string& body = {});

  private:
    CurlHandle curl_;
    CurlHeaderList headers_;
    std::string answer_;
};

}  // namespace norvan::bench
