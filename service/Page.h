#ifndef TARNEL_SERVICE_PAGE_H
#define TARNEL_SERVICE_PAGE_H

#include <string>

namespace tarnel::service {

// The browser page of the service: HTML, CSS and JavaScript in one document
// (service/page.html, compiled into the program), fetching only /v1/analyze.
class Page {
public:
    static const std::string& Html();
};

}  // namespace tarnel::service

#endif
