#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/services.h"

namespace orv::net {

class CurlWorker;

// Downloads over http(s) with libcurl on one worker thread. Results wait in a queue until the
// main thread calls poll(), so every `done` runs on the thread that calls poll(), between frames.
//
// - Only http:// and https:// addresses; anything else fails (at the next poll) with
//   "unsupported address". Redirects: at most 5, and only to http(s).
// - `timeoutMs` bounds the whole transfer; `maxBytes` caps the body, checked while it arrives
//   and against an announced Content-Length.
// - A failure is always ok=false with a short reason in `error` ("HTTP 404", "timed out",
//   "larger than the size cap", "connection refused", "truncated", ...); an ok result has a
//   2xx status and a non-empty body.
// - get, cancel, poll and pending are for the main thread only.
class CurlHttpService : public HttpService {
  public:
    // Throws PlatformError when a limit is not positive or libcurl cannot start.
    CurlHttpService(long timeoutMs, int64_t maxBytes);
    // Aborts the transfers in flight and joins the worker; no `done` runs after this.
    ~CurlHttpService() override;
    CurlHttpService(const CurlHttpService&) = delete;
    CurlHttpService& operator=(const CurlHttpService&) = delete;

    int get(const std::string& url, std::function<void(HttpResult)> done) override;
    void cancel(int id) override;
    void poll() override;
    int pending() const override;

  private:
    std::unique_ptr<CurlWorker> worker_;
    std::unordered_map<int, std::function<void(HttpResult)>> waiting_;  // main thread only
    int nextId_ = 1;
};

}  // namespace orv::net
