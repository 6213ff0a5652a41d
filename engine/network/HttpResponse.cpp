/*
 * Keeps the request alive for as long as the response exists, through one retain and one release.
 */
#include "engine/network/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) { _request->retain(); }

HttpResponse::~HttpResponse() { _request->release(); }

} // namespace engine
