/*
 * Recovers the message of the exception being handled by rethrowing it and catching each known
 * exception family in turn.
 */
#include "femplt/CommandErrors.h"

#include "platform/framework/CException.h"
#include "platform/kta/CKTA_Exceptions.h"

namespace femplt {

std::string CaughtText() {
    try {
        throw;
    } catch (const CKTA_AppException& e) {
        return e.GetMessage();
    } catch (const CException& e) {
        return e.GetErrorMessage();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

} // namespace femplt
