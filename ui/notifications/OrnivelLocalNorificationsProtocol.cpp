#include "ui/notifications/OrnivelLocalNorificationsProtocol.h"

namespace ornivel {

// Out of line, so the interface's vtable lives in one library.
OrnivelLocalNorificationsProtocol::~OrnivelLocalNorificationsProtocol() = default;

} // namespace ornivel
