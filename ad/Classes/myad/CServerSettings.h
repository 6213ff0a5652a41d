#pragma once

#include <string>

// Where the makers' servers are and the key that signs record submits. All of it comes from
// the deployment's settings (engine::Settings: environment or the settings file), never from
// the source tree; an empty value means the requests that need it are not sent.
class CServerSettings {
public:
    // The promotion server; when unset, the record server's host (the makers run both on one).
    static constexpr const char* PROMOTION_SERVER_HOST = "LUMBRASTEL_PROMOTION_HOST";

    // "https://host[:port]" without a trailing "/", or empty when unset or not HTTPS: requests
    // go over verified TLS only, so a plain "http://" host is refused with a log line. A host
    // given without a scheme gets "https://".
    static std::string getRecordServerBase();
    static std::string getPromotionServerBase();
    static std::string getSigningKey();

    static std::string normaliseBase(const std::string& host);
};
