#ifndef TARNEL_SERVICE_HTTPREPLY_H
#define TARNEL_SERVICE_HTTPREPLY_H

#include <string>

namespace tarnel::service {

// What the request handler answers, free of any HTTP library.
struct HttpReply {
    int status = 200;
    std::string contentType;
    std::string body;
    // The Allow header of a 405 reply; "" otherwise.
    std::string allow;
};

}  // namespace tarnel::service

#endif
