// ddhost info: the module information object's answers.
#include "host/session/answers.h"
#include "tools/ddhost/commands.h"

namespace ddhost {

Action infoCommand(OptionList&) {
    return [](const Invocation& invocation) -> Answer {
        return ddm::host::informationJson(invocation.module, invocation.language);
    };
}

}  // namespace ddhost
