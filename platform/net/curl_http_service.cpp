/*
 * Keeps the callbacks on the main thread while a CurlWorker does the transfers, with the two sides
 * linked only by an integer id. A download counts as pending while its id is in waiting_; get()
 * adds it, and cancel() or poll() removes it.
 */
#include "curl_http_service.h"

#include "curl_worker.h"
#include "platform/errors.h"
#include "platform/web_address.h"

namespace orv::net {

CurlHttpService::CurlHttpService(long timeoutMs, int64_t maxBytes) {
    // Zero must be refused too, since libcurl takes a timeout of 0 as no timeout at all.
    if (timeoutMs <= 0) {
        throw PlatformError("http: the timeout (httpTimeoutMs) must be positive, not " +
                            std::to_string(timeoutMs));
    }
    if (maxBytes <= 0) {
        throw PlatformError("http: the size cap (httpMaxBytes) must be positive, not " +
                            std::to_string(maxBytes));
    }
    worker_ = std::make_unique<CurlWorker>(TransferLimits{timeoutMs, maxBytes});
}

CurlHttpService::~CurlHttpService() = default;

int CurlHttpService::get(const std::string& url, std::function<void(HttpResult)> done) {
    const int id = nextId_++;
    waiting_.emplace(id, std::move(done));
    if (hasWebScheme(url)) {
        worker_->start(id, url);
    } else {
        HttpResult refused;
        refused.error = "unsupported address";
        // Goes through the worker's queue so that `done` runs from poll(), not inside get() before
        // the caller has the id.
        worker_->finishNow(id, std::move(refused));
    }
    return id;
}

void CurlHttpService::cancel(int id) {
    // Erasing the callback is what silences the download: a result that was already finished still
    // arrives in poll() and is dropped there.
    if (waiting_.erase(id) > 0) worker_->abort(id);
}

void CurlHttpService::poll() {
    for (auto& [id, result] : worker_->takeFinished()) {
        // A `done` may cancel a download whose result is in this same batch: look each one up.
        auto it = waiting_.find(id);
        if (it == waiting_.end()) continue;
        auto done = std::move(it->second);
        // Erased before the call, so `done` may itself call get() or cancel(), and pending() no
        // longer counts this download.
        waiting_.erase(it);
        if (done) done(std::move(result));
    }
}

int CurlHttpService::pending() const {
    return static_cast<int>(waiting_.size());
}

}  // namespace orv::net
