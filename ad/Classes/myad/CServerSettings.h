#pragma once

#include <string>

// Where the makers' servers are and the key that signs record submits. All of it comes from
// the deployment's settings (engine::Settings: environment or the settings file), never from
// the source tree; an empty value means the requests that need it are not sent.
class CServerSettings {
public:
    // The promotion server; when unset, the record server's host (the makers run both on one).
    static constexpr const char* PROMOTION_SERVER_HOST = "LUMBRASTEL_PROMOTION_HOST";

    // "https://host[:port]", or empty when the setting is unset or refused. A host setting names
    // a host with an optional port: "records.example.org", "127.0.0.1:8443", "[::1]:8443"; an
    // "https://" before it and one "/" after it are allowed, since requests go over verified TLS
    // only. Any other value is refused with one log line (not one per request) and nothing is
    // sent.
    static std::string getRecordServerBase();
    static std::string getPromotionServerBase();
    static std::string getSigningKey();

    // The base for a host setting's value; empty when the value is empty or refused, and then
    // why it is refused goes to refusal (left empty for an empty value).
    static std::string normaliseBase(const std::string& host, std::string* refusal = nullptr);
};
