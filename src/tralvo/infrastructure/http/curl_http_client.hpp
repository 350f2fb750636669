#pragma once

// HttpClient over libcurl. Each request uses its own handle, so one client
// may serve several threads at once.
//
// Certificate and host-name verification are always on. A request reads
// nothing for longer than its time-out: the connection has to be made within
// it, and a transfer that moves no byte for that long is abandoned with
// "timed out".

#include "tralvo/infrastructure/http/http_client.hpp"

namespace tralvo::infrastructure::http {

// Loads libcurl and sets it up for the whole process now, rather than at
// the first request (curl_library.hpp); later calls do nothing. A libcurl
// that cannot be loaded is reported by each request instead.
void init_http() noexcept;

class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(HttpOptions options = {});

    HttpResponse get(const Request& request) const override;
    HttpResponse post(const Request& request) const override;
    void download(const Request& request, Sink& sink) const override;

  private:
    HttpOptions options_;
};

}  // namespace tralvo::infrastructure::http
