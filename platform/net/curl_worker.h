#pragma once

#include <curl/curl.h>

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "curl_transfer.h"
#include "platform/services.h"

namespace orv::net {

// The thread that runs every transfer on one libcurl multi handle. It sleeps in curl_multi_poll
// until a socket, a libcurl timer or a wake-up from the main thread needs it. Finished results
// wait in a queue for takeFinished(). Every member may be called from any thread.
class CurlWorker {
  public:
    // Throws PlatformError when libcurl cannot start.
    explicit CurlWorker(const TransferLimits& limits);
    // Aborts the transfers in flight and joins the thread.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void start(int id, std::string url);
    // Aborts a queued or running transfer; a result already finished stays in the queue.
    void abort(int id);
    // Queues a result without a transfer (a download refused before it starts).
    void finishNow(int id, HttpResult result);
    std::vector<std::pair<int, HttpResult>> takeFinished();

  private:
    struct Request {
        int id;
        std::string url;
    };
    void run();
    void publish(int id, HttpResult result);

    const TransferLimits limits_;
    CURLM* multi_ = nullptr;

    std::mutex mutex_;  // guards everything below it
    std::deque<Request> requests_;
    std::vector<int> aborts_;
    std::vector<std::pair<int, HttpResult>> finished_;
    bool stopping_ = false;

    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace orv::net
