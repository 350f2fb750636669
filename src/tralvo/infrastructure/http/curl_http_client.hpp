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

// Prepares libcurl for the whole process. main() calls it once, before any
// other thread starts; later calls do nothing.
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
