#ifndef TARNEL_TESTS_SERVICE_HANDLERINPUTCHECK_H
#define TARNEL_TESTS_SERVICE_HANDLERINPUTCHECK_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "RequestHandler.h"
#include "tarnel/ModelSet.h"

namespace tarnel::service {

// One hostile request through the service's handler, shared by its fuzz
// target and the test that replays the saved inputs. The first byte picks
// the request line (mostly POST /v1/analyze), the rest is the body. Returns
// "" when the reply is what the request deserves (a JSON error with the
// right status, or one sentence per line with sound offsets), else what is wrong.
class HandlerInputCheck {
public:
    explicit HandlerInputCheck(std::shared_ptr<const tarnel::ModelSet> models);
    std::string Run(const uint8_t* data, size_t size);

private:
    RequestHandler _handler;
};

}  // namespace tarnel::service

#endif
