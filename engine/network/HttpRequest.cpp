/*
 * Creates requests through createAutoreleased, the friend that can reach the private constructor.
 */
#include "engine/network/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() { return createAutoreleased<HttpRequest>(); }

} // namespace engine
