/*
 * Wraps one libcurl easy handle from setup to result. The constructor sets the limits and
 * registers this object with the handle, onData gathers the body while the transfer runs, and
 * finish() turns the final code and status into an HttpResult. The handle keeps raw pointers to
 * the object and its error buffer, so the object must stay at one address and outlive the
 * transfer.
 */
#include "curl_transfer.h"

#include <cerrno>
#include <cstring>

namespace orv::net {

CurlTransfer::CurlTransfer(int id, const std::string& url, const TransferLimits& limits)
    : id_(id), maxBytes_(static_cast<uint64_t>(limits.maxBytes)) {
    easy_ = curl_easy_init();
    // The object stays usable only for handle(), which is then null; the caller must check that
    // before going on.
    if (!easy_) return;
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    // Lets the worker get from a finished easy handle back to its CurlTransfer.
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    // No signals: libcurl runs on a thread of its own.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    // Refuses a body whose announced Content-Length is over the cap; onData catches the rest.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Stops at an error status without reading the error page.
    curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "orvanel");
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
}

CurlTransfer::~CurlTransfer() {
    if (easy_) curl_easy_cleanup(easy_);
}

size_t CurlTransfer::onData(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    const size_t n = size * count;
    // A body of exactly the cap passes. With a cap of 100 and 90 bytes held, a chunk of 10 is
    // stored, while a chunk of 20 would make 110 and is refused whole.
    if (t->body_.size() + n > t->maxBytes_) {
        // libcurl reports the abort as a plain write error; this flag lets describe() name the
        // real cause.
        t->overCap_ = true;
        return 0;  // anything short of n aborts the transfer
    }
    t->body_.insert(t->body_.end(), data, data + n);
    return n;
}

// Needs a non-null handle that has not been cleaned up yet. Call it once, because a good body is
// moved out into the result.
HttpResult CurlTransfer::finish(CURLcode code) {
    HttpResult r;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    if (code != CURLE_OK) {
        r.error = describe(code, status);
    } else if (status < 200 || status > 299) {
        r.error = "HTTP " + std::to_string(status);
    } else if (body_.empty()) {
        r.error = "empty body";
    } else {
        r.ok = true;
        r.body = std::move(body_);
    }
    return r;
}

std::string CurlTransfer::describe(CURLcode code, long status) const {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out";
        case CURLE_FILESIZE_EXCEEDED:
            return "larger than the size cap";
        case CURLE_WRITE_ERROR:
            if (overCap_) return "larger than the size cap";
            break;
        case CURLE_PARTIAL_FILE:
            return "truncated";
        case CURLE_HTTP_RETURNED_ERROR:
            return "HTTP " + std::to_string(status);
        case CURLE_TOO_MANY_REDIRECTS:
            return "too many redirects";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "unsupported address";
        case CURLE_URL_MALFORMAT:
            return "malformed address";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "unknown host";
        case CURLE_COULDNT_CONNECT: {
            long osErrno = 0;
            // libcurl has one code for every failed connection, so the system's errno tells a
            // refused one from the rest.
            curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osErrno);
            return osErrno == ECONNREFUSED ? "connection refused" : "could not connect";
        }
        default:
            break;
    }
    // The buffer starts out empty, so a non-empty text is libcurl's own detail on this transfer;
    // otherwise the general text for the code is used.
    return errorText_[0] != '\0' ? std::string(errorText_) : std::string(curl_easy_strerror(code));
}

}  // namespace orv::net
