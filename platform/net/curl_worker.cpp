/*
 * Runs all transfers on one thread that owns the multi handle's work, while other threads only
 * leave messages for it. start() and abort() queue their requests under the mutex and wake the
 * loop in run(), which applies them, lets libcurl work, and publishes finished results.
 * takeFinished() collects those. An aborted transfer publishes nothing.
 */
#include "curl_worker.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/errors.h"

namespace orv::net {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    // Static like the flag, so that every later caller also sees a failed start and throws,
    // although the initialisation ran just once.
    static CURLcode code = CURLE_OK;
    std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (code != CURLE_OK) {
        throw PlatformError(std::string("http: libcurl does not start: ") +
                            curl_easy_strerror(code));
    }
}

HttpResult failure(std::string error) {
    HttpResult r;
    r.error = std::move(error);
    return r;
}

}  // namespace

CurlWorker::CurlWorker(const TransferLimits& limits) : limits_(limits) {
    initCurlOnce();
    multi_ = curl_multi_init();
    // Thrown before the thread exists, so there is nothing to join on this path.
    if (!multi_) throw PlatformError("http: libcurl cannot make a multi handle");
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    // The join must come before the cleanup, because run() uses multi_ until its very end.
    thread_.join();
    curl_multi_cleanup(multi_);
}

void CurlWorker::start(int id, std::string url) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({id, std::move(url)});
    }
    curl_multi_wakeup(multi_);
}

void CurlWorker::abort(int id) {
    {
        std::lock_guard lock(mutex_);
        // A request still in the queue has not reached libcurl, so removing it here is enough.
        auto queued = std::find_if(requests_.begin(), requests_.end(),
                                   [id](const Request& r) { return r.id == id; });
        if (queued != requests_.end()) {
            requests_.erase(queued);
            return;
        }
        aborts_.push_back(id);
    }
    curl_multi_wakeup(multi_);
}

void CurlWorker::finishNow(int id, HttpResult result) {
    publish(id, std::move(result));
}

std::vector<std::pair<int, HttpResult>> CurlWorker::takeFinished() {
    std::vector<std::pair<int, HttpResult>> out;
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short and leaves an empty queue, so each result is handed out once.
    out.swap(finished_);
    return out;
}

void CurlWorker::publish(int id, HttpResult result) {
    std::lock_guard lock(mutex_);
    finished_.emplace_back(id, std::move(result));
}

void CurlWorker::run() {
    std::unordered_map<int, std::unique_ptr<CurlTransfer>> active;
    auto drop = [&](int id) {
        auto it = active.find(id);
        if (it == active.end()) return;
        // The handle must leave the multi handle before the erase, which destroys the CurlTransfer
        // and with it the easy handle.
        curl_multi_remove_handle(multi_, it->second->handle());
        active.erase(it);
    };

    for (;;) {
        std::deque<Request> starts;
        std::vector<int> aborts;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Takes both queues in one locked step; the transfers then run without the mutex, so
            // callers do not wait on the network.
            starts.swap(requests_);
            aborts.swap(aborts_);
        }
        // Aborts can go before starts: abort() removes a request that is still queued, so an id
        // listed here was taken in an earlier round or has already ended.
        for (int id : aborts) drop(id);
        for (Request& r : starts) {
            auto t = std::make_unique<CurlTransfer>(r.id, r.url, limits_);
            if (!t->handle() || curl_multi_add_handle(multi_, t->handle()) != CURLM_OK) {
                publish(r.id, failure("could not start the download"));
                continue;
            }
            active.emplace(r.id, std::move(t));
        }

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CurlTransfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            const int id = t->id();
            // finish() reads the easy handle, so it comes before drop(), which destroys *t. That
            // is also why the id was copied out first.
            HttpResult result = t->finish(msg->data.result);
            drop(id);
            publish(id, std::move(result));
        }

        // Returns on socket activity, libcurl's next timer, a wake-up, or after a second.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }

    // Detaches what is still in flight; the easy handles are then freed with `active` as run()
    // returns, before the destructor cleans up multi_.
    for (auto& [id, t] : active) curl_multi_remove_handle(multi_, t->handle());
}

}  // namespace orv::net
