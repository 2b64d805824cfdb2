#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"

namespace orv::net {

struct TransferLimits {
    long timeoutMs = 0;
    int64_t maxBytes = 0;
};

// One download on its own easy handle: collects the body, refuses it as soon as it passes the
// size cap, and turns libcurl's outcome into an HttpResult.
class CurlTransfer {
  public:
    CurlTransfer(int id, const std::string& url, const TransferLimits& limits);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Null when libcurl could not make a handle.
    CURL* handle() const { return easy_; }
    int id() const { return id_; }
    // The result once libcurl reports the transfer done with `code`.
    HttpResult finish(CURLcode code);

  private:
    static size_t onData(char* data, size_t size, size_t count, void* self);
    std::string describe(CURLcode code, long status) const;

    int id_;
    CURL* easy_ = nullptr;
    uint64_t maxBytes_;
    bool overCap_ = false;
    std::vector<uint8_t> body_;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace orv::net
