#pragma once

#include <string>

// Receives one reply (or "HttpError") of the promotion-server client.
class IMsgHandler {
public:
    virtual ~IMsgHandler() = default;
    virtual void dealWith(const std::string& message) = 0;
};
