/*
 * Names each WebResult for messages; the switch has no default label, which lets compilers warn
 * about an enumerator without a case, and a value outside the enumeration gives "Unknown".
 */
#include "engine/app/web_transport.h"

namespace engine {

const char* ToString(WebResult result) {
    switch (result) {
        case WebResult::InProgress:
            return "InProgress";
        case WebResult::Success:
            return "Success";
        case WebResult::ConnectionError:
            return "ConnectionError";
        case WebResult::ProtocolError:
            return "ProtocolError";
        case WebResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

}  // namespace engine
