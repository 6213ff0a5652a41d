#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/network/HttpResponse.h"

namespace fuzz {

// A succeeded HTTP reply whose body is the bytes, as the HTTP client hands it to a callback.
// The caller releases it.
inline engine::HttpResponse* serverReply(const uint8_t* data, size_t size)
{
    auto* response = new engine::HttpResponse(engine::HttpRequest::create());
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(data, data + size));
    return response;
}

} // namespace fuzz
